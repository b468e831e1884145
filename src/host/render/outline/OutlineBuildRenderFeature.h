#pragma once

#include <array>

#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/pipeline/CameraRenderer.h"
#include "engine/pipeline/DrawingSettings.h"

/// Draws the "OutlineBuildPass" objects into a mask, widens it with Gaussian weights and lays the outline over the
/// camera image, on the cameras whose switch allows it.
class OutlineBuildPass final : public RenderPass {
public:
    static inline RenderTextureFormat renderTextureFormat = RenderTextureFormat::ARGBHalf;
    PROPERTY static int TmpScreenTextureID();

    Ref<Shader> OutlineCombineShader;
    Ref<Shader> BuildOutlineShader;
    /// In mask pixels; 1 to 32 are used.
    int lineWidth = 1;
    /// Right shift of the camera size for the working textures.
    int imageQuality = 1;
    /// The mask is tested against the camera depth.
    bool depthTesting = false;

    OutlineBuildPass(RenderPassEvent event, int layerMask);

    /// The camera colour target of this renderer receives the outline.
    void Setup(CameraRenderer& renderer);
    void SetStencilState(const StencilStateData& state);
    /// The weights of a width, made once and kept.
    Array<float> GetGaussSamples(int width);
    /// Fills entries 0 to width - 1 with the normal density at each over a deviation of width / 2.
    static Array<float> GetGaussSamples(int width, const Array<float>& samples);
    static float Gauss(float x, float sigma);
    /// `_Width` as the weights read it: from 1 to 32.
    Ref<MaterialPropertyBlock> GetProperties();

    PROPERTY Ref<Material> BuildOutline();
    PROPERTY Ref<Material> OutlineCombine();
    PROPERTY Ref<Mesh> FullscreenTriangleMesh();
    PROPERTY void set_FullscreenTriangleMesh(const Ref<Mesh>& value);

    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;

private:
    static constexpr int kMaxWidth = 32;

    FilteringSettings transparentFilterSettings;
    std::vector<int> outlineShaderTagId;
    int outlineBuildTextureId = -1;
    int depthRenderTargetIdentifier = -1;
    Ref<Material> _OutlineCombine;
    Ref<Material> _BuildOutline;
    Weak<CameraRenderer> _renderer;
    Ref<Mesh> _fullscreenTriangleMesh;
    int GaussSamplesId = -1;
    int WidthId = -1;
    int MainTexId = -1;
    int MaskTexId = -1;
    std::array<Array<float>, kMaxWidth> _gaussSamples;
    std::vector<float> _uploaded;
    Ref<MaterialPropertyBlock> _props;
    RenderStateBlock renderStateBlock;
};

/// The building outline, after the transparent objects.
class OutlineBuildRenderFeature final : public RendererFeature {
public:
    /// Of the objects' layers: none until the renderer asset names some.
    int LayerMask = 0;
    RenderPassEvent Event = RenderPassEvent::AfterRenderingTransparents;
    int lineWidth = 1;
    int imageQuality = 1;
    /// Loaded by path when missing.
    Ref<Shader> outlineCombineShader;
    Ref<Shader> buildOutlineShader;
    bool depthTesting = false;
    StencilStateData stencilStateData;

    PROPERTY Ref<OutlineBuildPass> pass() const;

    void Create() override;
    NATIVE_ONLY void AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) override;

private:
    Ref<OutlineBuildPass> m_pass;
};
