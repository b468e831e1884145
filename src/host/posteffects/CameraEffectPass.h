#pragma once

#include "host/posteffects/CameraEffectVolume.h"

/// Runs a camera's effect chain over its colour image, back into the same image.
class CameraEffectPass final : public RenderPass {
public:
    static inline int msaaSamples = 1;
    static inline int depthBuffer = 0;
    static inline FilterMode tempFilterMode = FilterMode::Point;

    explicit CameraEffectPass(RenderPassEvent passEvent);

    /// The colour of the project's renderer, read when the pass runs.
    READONLY Ref<RenderTargetHandle> sourceHandle;
    /// The colour of the stock renderer.
    READONLY RenderTargetId sourceIdentifier;
    NATIVE_ONLY std::vector<int> tempIDs;

    void Setup(CameraEffectVolume& volume, const Ref<RenderTargetHandle>& source, const std::vector<int>& temps);
    void Setup(CameraEffectVolume& volume, const RenderTargetId& source, const std::vector<int>& temps);

    void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) override;
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;
    void FrameCleanup(CommandBuffer& cmd) override;

private:
    std::vector<Ref<CameraEffectVolume>> m_volumes;
};

/// Gives every camera with a valid effect volume its chain, at `Event`.
class CameraEffectRendererFeature final : public RendererFeature {
public:
    /// The names of the chain's two temporaries.
    PROPERTY static std::vector<std::string> TempIDNames();

    CameraEffectRendererFeature() = default;

    /// After the pipeline's own post-processing by default.
    RenderPassEvent Event = RenderPassEvent::AfterRenderingPostProcessing;
    READONLY Ref<CameraEffectPass> cameraEffectPass;
    NATIVE_ONLY std::vector<int> cameraEffectIDs;

    void Create() override;
    NATIVE_ONLY void AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) override;
};
