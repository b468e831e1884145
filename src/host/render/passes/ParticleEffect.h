#pragma once

#include "engine/pipeline/CameraRenderer.h"
#include "engine/pipeline/DrawingSettings.h"
#include "engine/pipeline/RendererPasses.h"
#include "host/render/passes/internal/TaggedDraw.h"

/// Turns the particle pass on for the camera of its object while it is enabled.
class ParticleEffect : public Behaviour {
public:
    /// Stores the marker under its object, replacing an earlier one.
    static void AddParticleEffect(ParticleEffect& effect);
    /// Drops its object's entry, whichever marker it holds.
    static void RemoveParticleEffect(ParticleEffect& effect);
    /// Null for a missing or destroyed camera or object, and for one without an enabled marker.
    static Ref<ParticleEffect> GetParticleEffect(const Ref<Camera>& camera);
    static Ref<ParticleEffect> GetParticleEffect(const Ref<SceneObject>& gameObject);
    static bool GetParticleEffectEnabled(const Ref<Camera>& camera);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Copies the camera image into "_ScreenTransparentTexture", then draws the "ParticleEffectPass" passes over it.
class ParticleEffectPass final : public RenderPass {
public:
    ParticleEffectPass(RenderPassEvent event, int layerMask);

    void Setup(CameraRenderer& renderer, int destination, Downsampling downsampling);
    void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) override;
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;
    void FrameCleanup(CommandBuffer& cmd) override;

private:
    FilteringSettings transparentFilterSettings;
    std::vector<int> shaderTagId;
    tagged::CameraSource source;
    int destID = -1;
    Downsampling downsampling = Downsampling::Bilinear2x;
};

/// Draws the particles that read the camera image behind them, on the cameras that carry a `ParticleEffect`.
class ParticleEffectRendererFeature final : public RendererFeature {
public:
    RenderPassEvent Event = RenderPassEvent::AfterRenderingTransparents;
    /// Added to `Event`.
    int EventDelta = 10;
    /// Of rendering layers.
    int layerMask = 1;
    /// The size of the copy.
    Downsampling downsampling = Downsampling::Bilinear2x;
    READONLY int screenTransparentTextureID = -1;

    void Create() override;
    NATIVE_ONLY void AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) override;

private:
    Ref<ParticleEffectPass> pass;
};

/// The divisor of each side for a downsampling.
int DownsamplingDivisor(Downsampling downsampling);
