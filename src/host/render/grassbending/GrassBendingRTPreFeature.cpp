/*
 * Renders a top-down mask in three steps that share one temporary texture: Configure allocates and
 * clears it, Execute draws into it and publishes it with its location, and FrameCleanup releases
 * it. The static switch, centre and extents are read when the pass executes, so a change to them
 * needs no new pass.
 */
#include "host/render/grassbending/GrassBendingRTPreFeature.h"

#include "engine/graphics/Shader.h"
#include "engine/pipeline/DrawingSettings.h"
#include "host/render/features/RenderFeatureSetting.h"

const int GrassBendingRTPreFeature::GrassBendingRTLocationID = Shader::PropertyToID("_GrassBendingRTLocation");

namespace {

int GrassBendingRTId() {
    static const int id = Shader::PropertyToID("_GrassBendingRT");
    return id;
}

} // namespace

GrassBendingRTPreFeature::CustomRenderPass::CustomRenderPass() {
    renderPassEvent = RenderPassEvent::AfterRenderingPrePasses;
    profilingName = "GrassBendingRT";
    GrassBending_stid = {Shader::PropertyToID("GrassBending")};
}

void GrassBendingRTPreFeature::CustomRenderPass::Configure(CommandBuffer& cmd,
                                                           const RenderTextureDescriptor& /*cameraTextureDescriptor*/) {
    cmd.GetTemporaryRT(GrassBendingRTId(), RenderTextureDescriptor(Size, Size, RenderTextureFormat::R8, 0),
                       FilterMode::Point);
    ConfigureTarget(GrassBendingRTId());
    // White is the value left wherever no object draws.
    ConfigureClear(true, true, Color::white);
}

void GrassBendingRTPreFeature::CustomRenderPass::Execute(RenderContext& context, RenderingData& renderingData) {
    const CameraRenderData& cameraData = renderingData.cameraData;
    if (!enabled || cameraData.camera != Camera::main())
        return;
    const Ref<CommandBuffer> cmd = CommandBuffer::Get(profilingName);
    const Vector3 center = centerGetter ? centerGetter() : staticCenter;
    const Vector3 extents = extendsGetter ? extendsGetter() : staticExtends;
    // A centre of (10, 0, 20) with extents of 30 gives (10, 20, 60, 60), so one texel covers 60 /
    // 512, about 0.12 units.
    cmd->SetGlobalVector(GrassBendingRTLocationID, {center.x, center.z, 2.0f * extents.x, 2.0f * extents.z});
    // From a metre above the centre, looking straight down: x stays x and the view's up is the world's z.
    const Matrix4x4 view =
        Matrix4x4::TRS(center + Vector3::up, Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3::one).inverse();
    // The depth range reaches 50 to both sides of the viewpoint, which is 1 above the centre:
    // heights from 49 below the centre to 51 above it are drawn.
    const Matrix4x4 projection = Matrix4x4::Ortho(-extents.x, extents.x, -extents.z, extents.z, -50.0f, 50.0f);
    cmd->SetViewProjectionMatrices(view, projection);
    // The matrices must reach the context before DrawRenderers, which draws through the context
    // and not through this buffer. The buffer is then cleared so that the second submission does
    // not repeat them.
    context.ExecuteCommandBuffer(*cmd);
    cmd->Clear();
    static const FilteringSettings everything;
    DrawingSettings drawing;
    drawing.tags = &GrassBending_stid;
    drawing.sorting = SortingCriteria::CommonTransparent;
    DrawRenderers(context, renderingData, drawing, everything);
    // Puts the camera's own matrices back, or later passes would go on drawing from above.
    cmd->SetViewProjectionMatrices(cameraData.view, cameraData.projection);
    cmd->SetGlobalTexture(GrassBendingRTId(), GrassBendingRTId());
    context.ExecuteCommandBuffer(*cmd);
    CommandBuffer::Release(*cmd);
}

void GrassBendingRTPreFeature::CustomRenderPass::FrameCleanup(CommandBuffer& cmd) {
    cmd.ReleaseTemporaryRT(GrassBendingRTId());
}

void GrassBendingRTPreFeature::Create() {
    m_ScriptablePass = New<CustomRenderPass>();
}

void GrassBendingRTPreFeature::AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) {
    // This switch belongs to the camera; the static `enabled` is tested apart from it, in Execute.
    if (m_ScriptablePass && RenderFeatureSetting::GetGrassBendingEnabled(*renderingData.cameraData.camera))
        renderer.EnqueuePass(*m_ScriptablePass);
}
