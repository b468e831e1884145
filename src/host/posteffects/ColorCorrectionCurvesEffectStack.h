#pragma once

#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/pipeline/ProfilingSampler.h"
#include "host/posteffects/Utils.h"

/// The settings of the colour curves: a curve per channel, a second set blended in by depth, and a selective
/// replacement of one colour.
class ColorCorrectionCurvesData final : public RefCounted {
public:
    ColorCorrectionCurvesData();

    bool enable = false;
    float saturation = 1.0f;
    /// The defaults are 3x² − 2x³, not the identity.
    Ref<AnimationCurve> redChannel;
    Ref<AnimationCurve> greenChannel;
    Ref<AnimationCurve> blueChannel;
    Ref<AnimationCurve> depthRedChannel;
    Ref<AnimationCurve> depthGreenChannel;
    Ref<AnimationCurve> depthBlueChannel;
    Ref<AnimationCurve> zCurve;
    bool useDepthCorrection = false;
    bool useSelectCorrection = false;
    Color selectiveFromColor = Color::white;
    Color selectiveToColor = Color::white;
};

/// Colour curves, baked into small lookup textures when the record is handed in.
class ColorCorrectionCurvesEffectStack final : public RefCounted {
public:
    explicit ColorCorrectionCurvesEffectStack(const Ref<ColorCorrectionCurvesData>& data);

    Ref<Material> ccMaterial;
    Ref<Material> ccDepthMaterial;
    Ref<Material> selectiveCcMaterial;
    /// 256 × 4: rows 0, 1 and 2 hold the red, green and blue curves.
    READONLY Ref<Texture2D> rgbChannelTex;
    READONLY Ref<Texture2D> rgbDepthChannelTex;
    /// 256 × 1.
    READONLY Ref<Texture2D> zCurveTex;
    Ref<Shader> colorCorrectionCurvesShader;
    Ref<Shader> simpleColorCorrectionCurvesShader;
    Ref<Shader> colorCorrectionSelectiveShader;
    Ref<ColorCorrectionCurvesData> data;
    READONLY Ref<ProfilingSampler> profilingSampler;

    void UpdateParameters();
    void ReFillData(const Ref<ColorCorrectionCurvesData>& newData);
    RenderTargetId Render(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination,
                          const RenderTextureDescriptor& cameraTargetDescriptor);
    void Dispose();
};
