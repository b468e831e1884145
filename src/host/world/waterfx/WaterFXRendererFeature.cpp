#include "host/world/waterfx/WaterFXRendererFeature.h"

#include "engine/pipeline/RendererPasses.h"
#include "engine/scene/LayerMask.h"
#include "host/render/features/RenderFeatureSetting.h"

namespace {

constexpr int kPassEvent = 250;
constexpr int kDepthBits = 24;

} // namespace

WaterFXPass::WaterFXPass() {
    renderPassEvent = static_cast<RenderPassEvent>(kPassEvent);
    profilingName = sampler;
    const int layer = LayerMask::NameToLayer("WaterFX");
    transparentLayerMask = layer >= 0 ? 1 << layer : 0;
    shaderTagId = Shader::PropertyToID("MainForward");
    waterFXID = Shader::PropertyToID("_WaterFXMap");
}

void WaterFXPass::Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) {
    RenderTextureDescriptor descriptor = cameraTextureDescriptor;
    descriptor.depthBufferBits = kDepthBits;
    descriptor.width = std::max(1, descriptor.width / 2);
    descriptor.height = std::max(1, descriptor.height / 2);
    descriptor.colorFormat = RendererConst::defaultRenderTextureFormat();
    descriptor.msaaSamples = 1;
    descriptor.bindMS = false;
    cmd.GetTemporaryRT(waterFXID, descriptor, FilterMode::Bilinear);
    ConfigureTarget(RenderTargetId(waterFXID));
    // A pooled target keeps the depth of its last use, which would hide the effects at random; so depth is cleared
    // with the colour.
    ConfigureClear(true, true, mClearColor);
}

void WaterFXPass::Execute(RenderContext& context, RenderingData& renderingData) {
    const Ref<CommandBuffer> cmd = CommandBuffer::Get(sampler);
    context.ExecuteCommandBuffer(*cmd);
    cmd->Clear();
    DrawVisible(context, renderingData, {shaderTagId}, transparentQueues, transparentLayerMask, false, nullptr);
    context.ExecuteCommandBuffer(*cmd);
    CommandBuffer::Release(*cmd);
}

void WaterFXPass::FrameCleanup(CommandBuffer& cmd) {
    RenderPass::FrameCleanup(cmd);
    cmd.ReleaseTemporaryRT(waterFXID);
    // The released target goes back to the pool, where another pass may take it: a camera without this pass must
    // not read it as its water-FX map.
    Shader::SetGlobalTexture(waterFXID, nullptr);
}

void WaterFXRendererFeature::Create() {
    pass = New<WaterFXPass>();
}

void WaterFXRendererFeature::AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) {
    const Ref<Camera>& camera = renderingData.cameraData.camera;
    if (pass && camera && RenderFeatureSetting::GetWaterFXMapEnabled(*camera))
        renderer.EnqueuePass(*pass);
}
