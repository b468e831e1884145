/*
 * Grades colour by hue, saturation, value and luminance factors, with an optional curve over
 * value. The record decides which factors differ from neutral, and the stack turns that into one
 * vector, exclusive shader keywords and a pass number for a single blit. The curve is baked when a
 * record is handed in and not in Render, so an edit to the curve of a record in use shows only
 * after another UpdateVCurve call. The baked form is split: the record's CurveData keeps the
 * coefficients and the flag for the form, while the stack owns the texture.
 */
#include "host/posteffects/ColorCorrectionGradingEffectStack.h"

#include <cmath>

namespace {

const int HSVLID = Shader::PropertyToID("_HSVL");
const int GradingHSVL = Shader::PropertyToID("_COLOR_GRADING_HSVL");
const int GradingHSV = Shader::PropertyToID("_COLOR_GRADING_HSV");
const int GradingL = Shader::PropertyToID("_COLOR_GRADING_L");
const int GradingVCurve = Shader::PropertyToID("_COLOR_GRADING_V_CURVE");
const int GradingVCurveSimple = Shader::PropertyToID("_COLOR_GRADING_V_CURVE_SIMPLE");
const int VCurveID = Shader::PropertyToID("_VCurve");
const int VCurveParamLeftID = Shader::PropertyToID("_VCurveParamLeft");
const int VCurveParamRightID = Shader::PropertyToID("_VCurveParamRight");

// Neutral is 1, not 0. At the initial tolerance of 1e-5, a factor of 1.000001 counts as unchanged
// and 1.001 as changed.
bool Changed(float value) {
    return std::abs(value - 1.0f) >= ColorCorrectionGradingData::TOLERANCE;
}

} // namespace

ColorCorrectionGradingData::ColorCorrectionGradingData() {
    vCurve = New<AnimationCurve>(std::vector<Keyframe>{Keyframe(0, 1), Keyframe(1, 1)});
}

Ref<CurveData> ColorCorrectionGradingData::vCurveData() const {
    return m_vCurveData;
}

bool ColorCorrectionGradingData::enableVCurveType() const {
    return vType == VType::Curve;
}

// The Curve type counts as a change even when the curve itself is flat. A Custom record applies
// regardless of userSetting, which is static and so shared by all records; any other record needs
// it on.
bool ColorCorrectionGradingData::hsvValid() const {
    return (Changed(hue) || Changed(saturation) || enableVCurveType() || Changed(val)) &&
           (configType == ConfigType::Custom || userSetting);
}

bool ColorCorrectionGradingData::luminanceValid() const {
    return Changed(luminance);
}

// With enable set but userSetting off, a UserSetting record with hue 1.2 and luminance 1 is still
// off, while luminance 1.1 alone turns it on.
bool ColorCorrectionGradingData::realEnable() const {
    return enable && (hsvValid() || luminanceValid());
}

Vector4 ColorCorrectionGradingData::hsvl() const {
    return Vector4(hue, saturation, val, luminance);
}

void ColorCorrectionGradingData::UpdateVCurve(InOut<Ref<Texture2D>> texture) {
    if (vType == VType::Curve)
        m_vCurveData->UpdateCurve(vCurve, texture);
}

ColorCorrectionGradingEffectStack::ColorCorrectionGradingEffectStack(const Ref<ColorCorrectionGradingData>& record) {
    profilingSampler = New<ProfilingSampler>("ColorCorrectionGradingEffectStack");
    data = record;
    colorCorrectionGradingShader =
        Utils::EnsureCameraEffectsShader(colorCorrectionGradingShader, "ColorCorrectionGrading");
    if (!ccGradingMaterial && colorCorrectionGradingShader)
        ccGradingMaterial = New<Material>(*colorCorrectionGradingShader);
    UpdateVCurve();
}

void ColorCorrectionGradingEffectStack::UpdateVCurve() {
    if (data)
        data->UpdateVCurve(vCurveTex);
}

void ColorCorrectionGradingEffectStack::ReFillData(const Ref<ColorCorrectionGradingData>& newData) {
    // Compares the reference, not the contents: handing in the same record after editing it does
    // not bake its curve again.
    if (newData.get() == data.get())
        return;
    data = newData;
    UpdateVCurve();
}

void ColorCorrectionGradingEffectStack::SetColorCorrectionGradingMaterial(Material& material,
                                                                          bool vCurveSimpleUseKeywords) {
    if (!data)
        return;
    material.SetVector(HSVLID, data->hsvl());
    const bool h = data->hsvValid();
    const bool l = data->luminanceValid();
    // At most one of the three is on: hue 1.2 with luminance 1 gives only HSV, and luminance 0.8
    // on top of that gives HSVL. All three are written on each call, so one left over from earlier
    // settings is cleared.
    material.SetKeyword(GradingHSVL, h && l);
    material.SetKeyword(GradingHSV, h && !l);
    material.SetKeyword(GradingL, l && !h);
    const Ref<CurveData> curve = data->vCurveData();
    curve->SetMaterialProperties(material, vCurveTex, VCurveID, VCurveParamLeftID, VCurveParamRightID);
    if (vCurveSimpleUseKeywords)
        curve->SetMaterialCurveKeywords(material, GradingVCurveSimple, GradingVCurve, data->enableVCurveType());
}

int ColorCorrectionGradingEffectStack::GetHSVLPass() const {
    if (_vCurveSimpleUseKeywords || !data || data->vType == ColorCorrectionGradingData::VType::Constant)
        return 0;
    // The flag comes from the last bake and also decides what SetMaterialProperties binds, so pass
    // 1 finds the segment's vectors and pass 2 the texture.
    return data->vCurveData()->curveSimpleEnable ? 1 : 2;
}

RenderTargetId ColorCorrectionGradingEffectStack::Render(CommandBuffer& cmd, const RenderTargetId& source,
                                                         const RenderTargetId& destination) {
    const ProfilingScope scope(cmd, profilingSampler.get());
    // The image is still copied without a material, because the caller is told that the result
    // lies in destination.
    if (!ccGradingMaterial) {
        cmd.Blit(source, destination);
        return destination;
    }
    SetColorCorrectionGradingMaterial(*ccGradingMaterial, _vCurveSimpleUseKeywords);
    cmd.Blit(source, destination, ccGradingMaterial, GetHSVLPass());
    return destination;
}

void ColorCorrectionGradingEffectStack::Dispose() {
    if (ccGradingMaterial)
        Object::Destroy(ccGradingMaterial);
    Utils::UnloadCameraEffectsShader(colorCorrectionGradingShader, "ColorCorrectionGrading");
    ccGradingMaterial = nullptr;
    colorCorrectionGradingShader = nullptr;
    if (vCurveTex)
        Object::DestroyImmediate(vCurveTex);
    vCurveTex = nullptr;
}
