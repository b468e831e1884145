/*
 * Hooks the effect chain into the render pipeline. AddRenderPasses asks the camera's volume to
 * queue its steps and, if there are some, hands the colour target and the temporary ids to the
 * feature's one pass and enqueues it. The pass allocates the temporaries in Configure, records and
 * submits the chain in Execute, and lets the volumes tidy up in FrameCleanup. The steps queued by
 * PreRenderImage must still be there when Execute runs.
 */
#include "host/posteffects/CameraEffectPass.h"

#include <typeinfo>

#include "engine/graphics/RenderContext.h"
#include "engine/pipeline/ForwardRenderer.h"

namespace {

const int InvViewProjID = Shader::PropertyToID("_CameraEffectsInvViewProj");
const int NearFarID = Shader::PropertyToID("_CameraEffectsNearFar");
const int PositionID = Shader::PropertyToID("_CameraEffectsPosition");

} // namespace

CameraEffectPass::CameraEffectPass(RenderPassEvent passEvent) {
    profilingName = "CameraEffectPass";
    renderPassEvent = passEvent;
    m_volumes.reserve(4);
}

// Several Setups before one FrameCleanup add up in m_volumes, whereas the source and the ids are
// those of the latest call.
void CameraEffectPass::Setup(CameraEffectVolume& volume, const Ref<RenderTargetHandle>& source,
                             const std::vector<int>& temps) {
    sourceHandle = source;
    m_volumes.emplace_back(&volume);
    tempIDs = temps;
}

void CameraEffectPass::Setup(CameraEffectVolume& volume, const RenderTargetId& source, const std::vector<int>& temps) {
    sourceIdentifier = source;
    m_volumes.emplace_back(&volume);
    tempIDs = temps;
}

void CameraEffectPass::Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) {
    RenderTextureDescriptor descriptor = cameraTextureDescriptor;
    // With the default 1 sample and 0 depth bits the temporaries are plain colour images. Execute
    // makes the same changes, so the effects get a descriptor that fits them.
    descriptor.msaaSamples = msaaSamples;
    descriptor.bindMS = false;
    descriptor.depthBufferBits = depthBuffer;
    for (const int id : tempIDs)
        cmd.GetTemporaryRT(id, descriptor, tempFilterMode);
}

void CameraEffectPass::Execute(RenderContext& context, RenderingData& renderingData) {
    Camera& camera = *renderingData.cameraData.camera;
    const Ref<CameraEffectVolume> volume = CameraEffectVolume::GetValidPostVolume(camera);
    if (!volume)
        return;
    const Ref<CommandBuffer> cmd = CommandBuffer::Get("CameraEffectPass");
    RenderTextureDescriptor descriptor = renderingData.cameraData.cameraTargetDescriptor;
    descriptor.msaaSamples = msaaSamples;
    descriptor.bindMS = false;
    descriptor.depthBufferBits = depthBuffer;
    // What the effects need of the camera to place their pixels in the world.
    const CameraRenderData& data = renderingData.cameraData;
    // projection * view takes world to clip space, so the inverse takes a pixel's clip position
    // back to the world.
    cmd->SetGlobalMatrix(InvViewProjID, (data.projection * data.view).inverse());
    cmd->SetGlobalVector(NearFarID, Vector4(camera.nearClipPlane, camera.farClipPlane, 0, 0));
    const Vector3 eye = data.view.inverse().GetPosition();
    cmd->SetGlobalVector(PositionID, Vector4(eye.x, eye.y, eye.z, 1));
    // A Setup with an identifier leaves an earlier sourceHandle in place, so the flag has to
    // decide as well.
    const RenderTargetId colour =
        Utils::isCustomForwardRenderer && sourceHandle ? sourceHandle->GetShaderResource() : sourceIdentifier;
    volume->RenderImage(*cmd, camera, colour, colour, tempIDs, descriptor);
    for (const int id : tempIDs)
        cmd->ReleaseTemporaryRT(id);
    context.ExecuteCommandBuffer(*cmd);
    CommandBuffer::Release(*cmd);
}

void CameraEffectPass::FrameCleanup(CommandBuffer& cmd) {
    while (!m_volumes.empty()) {
        const Ref<CameraEffectVolume> volume = m_volumes.back();
        m_volumes.pop_back();
        // The Ref still holds a volume that was destroyed during the frame, so a null test alone
        // is not enough.
        if (volume && volume->IsAlive())
            volume->CleanUp(cmd);
    }
}

std::vector<std::string> CameraEffectRendererFeature::TempIDNames() {
    return {"_CameraEffectTexture1", "_CameraEffectTexture2"};
}

void CameraEffectRendererFeature::Create() {
    cameraEffectPass = New<CameraEffectPass>(Event);
    // Create may run again; without the clear the ids would pile up.
    cameraEffectIDs.clear();
    for (const std::string& name : TempIDNames())
        cameraEffectIDs.push_back(Shader::PropertyToID(name));
}

void CameraEffectRendererFeature::AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) {
    // typeid matches the exact class: a renderer derived from ForwardRenderer takes the identifier
    // path below. The static_cast relies on this test.
    Utils::isCustomForwardRenderer = typeid(renderer) == typeid(ForwardRenderer);
    Camera& camera = *renderingData.cameraData.camera;
    const Ref<CameraEffectVolume> volume = CameraEffectVolume::GetValidPostVolume(camera);
    // PreRenderImage does more than answer: it fills the queue that Execute will run.
    if (!volume || !volume->PreRenderImage(renderer, camera))
        return;
    if (!cameraEffectPass)
        Create();
    // An event changed since the feature was made takes effect at once.
    cameraEffectPass->renderPassEvent = Event;
    if (Utils::isCustomForwardRenderer)
        cameraEffectPass->Setup(*volume, static_cast<ForwardRenderer&>(renderer).activeCameraColorAttachment(),
                                cameraEffectIDs);
    else
        cameraEffectPass->Setup(*volume, renderer.cameraColorTarget(), cameraEffectIDs);
    renderer.EnqueuePass(*cameraEffectPass);
}
