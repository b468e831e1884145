#pragma once

#include "engine/graphics/CommandBuffer.h"
#include "engine/pipeline/ProfilingSampler.h"
#include "host/posteffects/CurveData.h"
#include "host/posteffects/Utils.h"

/// The settings of colour grading: hue, saturation and value factors, a value curve and a luminance factor.
class ColorCorrectionGradingData final : public RefCounted {
public:
    enum class VType { Constant = 0, Curve = 1 };

    ColorCorrectionGradingData();

    static inline bool userSetting = true;
    static inline float TOLERANCE = 1e-5f;
    ConfigType configType = ConfigType::UserSetting;
    bool enable = false;
    float hue = 1.0f;
    float saturation = 1.0f;
    float val = 1.0f;
    VType vType = VType::Constant;
    Ref<AnimationCurve> vCurve;
    float luminance = 1.0f;

    /// The value curve in shader form; not saved with the asset.
    PROPERTY Ref<CurveData> vCurveData() const;
    PROPERTY bool enableVCurveType() const;
    PROPERTY bool hsvValid() const;
    /// The user's switch does not enter.
    PROPERTY bool luminanceValid() const;
    PROPERTY bool realEnable() const;
    PROPERTY Vector4 hsvl() const;

    /// Bakes the value curve, only while `vType` is `Curve`.
    void UpdateVCurve(InOut<Ref<Texture2D>> texture);

private:
    Ref<CurveData> m_vCurveData = New<CurveData>();
};

/// Colour grading in hue, saturation, value and luminance.
class ColorCorrectionGradingEffectStack final : public RefCounted {
public:
    explicit ColorCorrectionGradingEffectStack(const Ref<ColorCorrectionGradingData>& data);

    Ref<Material> ccGradingMaterial;
    Ref<Shader> colorCorrectionGradingShader;
    Ref<ColorCorrectionGradingData> data;
    READONLY Ref<Texture2D> vCurveTex;
    READONLY Ref<ProfilingSampler> profilingSampler;
    /// Drives the value curve by keywords in pass 0 instead of passes 1 and 2.
    bool _vCurveSimpleUseKeywords = false;

    void UpdateVCurve();
    void ReFillData(const Ref<ColorCorrectionGradingData>& newData);
    /// Writes the grading inputs into a material: this stack's own or the tonemapper's.
    void SetColorCorrectionGradingMaterial(Material& material, bool vCurveSimpleUseKeywords);
    int GetHSVLPass() const;
    RenderTargetId Render(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination);
    void Dispose();
};
