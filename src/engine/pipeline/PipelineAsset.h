#pragma once

#include "engine/pipeline/CameraRenderer.h"

/// The pipeline's settings and renderers. Cameras take its choices unless their `CameraPipelineData` overrides them.
class PipelineAsset final : public Object {
public:
    PipelineAsset();

    /// Whether cameras give shaders "_CameraDepthTexture" and "_CameraOpaqueTexture".
    bool requiresDepthTexture = false;
    bool requiresColorTexture = false;
    /// Samples of the cameras that allow MSAA: 1, 2, 4 or 8.
    int msaaSampleCount = 1;
    /// Whether cameras that allow HDR draw into half floats.
    bool supportsHDR = false;
    /// How the copy of the opaque image is made smaller.
    Downsampling opaqueDownsampling = Downsampling::None;
    /// The renderer assets; cameras choose one by index.
    List<Ref<CameraRendererData>> rendererDataList;
    int defaultRendererIndex = 0;

    /// The renderer asset at `index`, or the default one for -1, for an index that is out of range and for an asset
    /// that was destroyed; null when the default one is missing too.
    NATIVE_ONLY Ref<CameraRendererData> RendererData(int index) const;
};
