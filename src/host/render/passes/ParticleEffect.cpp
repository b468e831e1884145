/*
 * Lets marked cameras draw particles that sample the image already behind them. An enabled
 * ParticleEffect registers itself in a static map under its scene object, and the feature queues
 * its pass only for a camera whose object has a live entry. Setup then hands over the source,
 * texture id and downsampling, Configure allocates the copy, and Execute blits the camera colour
 * into it before drawing the tagged renderers onto the camera. Create has to run first, since it
 * makes both the pass and the id.
 */
#include "host/render/passes/ParticleEffect.h"

#include <unordered_map>

#include "engine/scene/SceneObject.h"

namespace {

std::unordered_map<const SceneObject*, Weak<ParticleEffect>>& ActiveCameras() {
    static std::unordered_map<const SceneObject*, Weak<ParticleEffect>> map;
    return map;
}

Ref<ParticleEffect> Entry(const SceneObject& gameObject) {
    const auto found = ActiveCameras().find(&gameObject);
    if (found == ActiveCameras().end())
        return nullptr;
    // The map holds weak references, so a marker destroyed while still listed locks to null and
    // counts as absent.
    Ref<ParticleEffect> effect = found->second.Lock();
    return effect ? effect : nullptr;
}

} // namespace

int DownsamplingDivisor(Downsampling downsampling) {
    switch (downsampling) {
    case Downsampling::Bilinear2x:
        return 2;
    case Downsampling::Box4x:
    case Downsampling::Bilinear4x:
        return 4;
    case Downsampling::None:
    default:
        return 1;
    }
}

void ParticleEffect::AddParticleEffect(ParticleEffect& effect) {
    ActiveCameras()[&effect.gameObject()] = Weak<ParticleEffect>(&effect);
}

void ParticleEffect::RemoveParticleEffect(ParticleEffect& effect) {
    ActiveCameras().erase(&effect.gameObject());
}

Ref<ParticleEffect> ParticleEffect::GetParticleEffect(const Ref<Camera>& camera) {
    return camera ? Entry(camera->gameObject()) : nullptr;
}

Ref<ParticleEffect> ParticleEffect::GetParticleEffect(const Ref<SceneObject>& gameObject) {
    return gameObject ? Entry(*gameObject) : nullptr;
}

bool ParticleEffect::GetParticleEffectEnabled(const Ref<Camera>& camera) {
    return static_cast<bool>(GetParticleEffect(camera));
}

void ParticleEffect::OnEnable() {
    AddParticleEffect(*this);
}

void ParticleEffect::OnDisable() {
    RemoveParticleEffect(*this);
}

ParticleEffectPass::ParticleEffectPass(RenderPassEvent event, int layerMask) {
    renderPassEvent = event;
    profilingName = "ParticleEffectPass";
    transparentFilterSettings = {RenderQueueRange::transparent(), -1, static_cast<uint32_t>(layerMask)};
    shaderTagId = {Shader::PropertyToID("ParticleEffectPass")};
}

void ParticleEffectPass::Setup(CameraRenderer& renderer, int destination, Downsampling value) {
    source.Take(renderer);
    destID = destination;
    downsampling = value;
}

void ParticleEffectPass::Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) {
    RenderTextureDescriptor descriptor = cameraTextureDescriptor;
    // The copy is a plain sampled colour image, so it drops the multisampling and depth of the
    // camera's description.
    descriptor.msaaSamples = 1;
    descriptor.bindMS = false;
    descriptor.depthBufferBits = 0;
    const int divisor = DownsamplingDivisor(downsampling);
    // With Box4x, 1920 by 1080 becomes 480 by 270; the floor of 1 keeps a side of 3 pixels from
    // dividing to 0.
    descriptor.width = std::max(1, descriptor.width / divisor);
    descriptor.height = std::max(1, descriptor.height / divisor);
    cmd.GetTemporaryRT(destID, descriptor,
                       downsampling == Downsampling::None ? FilterMode::Point : FilterMode::Bilinear);
}

void ParticleEffectPass::Execute(RenderContext& context, RenderingData& renderingData) {
    // Asked again because the marker may have been disabled since the pass was queued.
    if (!ParticleEffect::GetParticleEffectEnabled(renderingData.cameraData.camera))
        return;
    const Ref<CommandBuffer> cmd = CommandBuffer::Get(profilingName);
    const RenderTargetId color = source.Color();
    cmd->Blit(color, destID);
    // The blit leaves the copy as the target, so the camera's colour and depth are bound again.
    // The buffer has to be executed before DrawRenderers, or the particles would sample a copy not
    // yet filled.
    cmd->SetRenderTarget(color, source.Depth());
    context.ExecuteCommandBuffer(*cmd);
    // Emptied so that the second execution does not repeat the blit after the particles are drawn.
    cmd->Clear();
    DrawingSettings drawing;
    drawing.tags = &shaderTagId;
    drawing.sorting = SortingCriteria::CommonTransparent;
    DrawRenderers(context, renderingData, drawing, transparentFilterSettings);
    context.ExecuteCommandBuffer(*cmd);
    CommandBuffer::Release(*cmd);
}

void ParticleEffectPass::FrameCleanup(CommandBuffer& /*cmd*/) {
    // The copy stays readable by the camera's later passes and goes with the camera's other temporaries.
}

void ParticleEffectRendererFeature::Create() {
    pass = New<ParticleEffectPass>(tagged::At(Event, EventDelta), layerMask);
    screenTransparentTextureID = Shader::PropertyToID("_ScreenTransparentTexture");
}

void ParticleEffectRendererFeature::AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) {
    if (!pass || !ParticleEffect::GetParticleEffectEnabled(renderingData.cameraData.camera))
        return;
    pass->Setup(renderer, screenTransparentTextureID, downsampling);
    renderer.EnqueuePass(*pass);
}
