/*
 * Draws a frame through one tonemapper pass, either alone or joined with colour grading in the
 * same blit. A table gives each type its two pass numbers, and both render methods consult it
 * before they touch the material. The remap curve takes a path of its own: it goes to its
 * CurveData when a record arrives and to the material when the user curve is drawn. Without a
 * material, a record or a known type the frame is copied unchanged, so the destination is filled
 * in either case. After Dispose the material is gone and drawing falls back to that copy.
 */
#include "host/posteffects/TonemappingEffectStack.h"

namespace {

const int CurveID = Shader::PropertyToID("_Curve");
const int CurveParamLeftID = Shader::PropertyToID("_CurveParamLeft");
const int CurveParamRightID = Shader::PropertyToID("_CurveParamRight");
const int ExposureAdjustmentID = Shader::PropertyToID("_ExposureAdjustment");
/// Tells pass 4 in which form the remap curve comes, which the pass cannot see for itself.
const int CurveSimpleKey = Shader::PropertyToID("_TONEMAP_CURVE_SIMPLE");

using Type = TonemappingEffectStack::TonemapperType;

/// The pass of each type alone and fused with grading.
struct Passes {
    int alone;
    int fused;
};

// The numbers are pass indices of the Tonemapper shader and must follow its pass order. A value
// outside the enum gets -1 twice, which the callers read as having no pass. 17 is absent here
// because GetBindColorPass forms it from 16.
Passes PassesOf(Type type) {
    switch (type) {
    case Type::ACES:
        return {11, 12};
    case Type::OptimizedHejiDawson:
        return {7, 13};
    case Type::Photographic:
        return {8, 14};
    case Type::Hable:
        return {5, 15};
    case Type::UserCurve:
        return {4, 16};
    case Type::SimpleReinhard:
        return {6, 18};
    default:
        return {-1, -1};
    }
}

} // namespace

TonemappingData::TonemappingData() {
    remapCurve = New<AnimationCurve>(std::vector<Keyframe>{Keyframe(0, 0), Keyframe(1, 1)});
}

Ref<CurveData> TonemappingData::remapCurveData() const {
    return m_remapCurveData;
}

bool TonemappingData::realEnable() const {
    // With `enable` on, a Custom record counts as on, while a UserSetting record also needs the
    // static `userSetting`, one switch shared by all records.
    return enable && (configType == ConfigType::Custom || userSetting);
}

TonemappingEffectStack::TonemappingEffectStack(const Ref<TonemappingData>& record) {
    profilingSampler = New<ProfilingSampler>("TonemappingEffectStack");
    profilingGradingSampler = New<ProfilingSampler>("TonemappingBindGradingEffectStack");
    data = record;
    tonemapperShader = Utils::EnsureCameraEffectsShader(tonemapperShader, "Tonemapper");
    if (!tonemapMaterial && tonemapperShader)
        tonemapMaterial = New<Material>(*tonemapperShader);
    UpdateRemapCurve();
}

void TonemappingEffectStack::UpdateRemapCurve() {
    if (data)
        data->remapCurveData()->UpdateCurve(data->remapCurve, curveTex);
}

void TonemappingEffectStack::ReFillData(const Ref<TonemappingData>& newData) {
    // The same record is left alone, so a curve edited in place needs a direct call of
    // UpdateRemapCurve.
    if (newData.get() == data.get())
        return;
    data = newData;
    UpdateRemapCurve();
}

bool TonemappingEffectStack::IsBindColorType(TonemapperType type) {
    return PassesOf(type).fused >= 0;
}

// UserCurve has two fused passes: 16 for a curve in simple form or when there is no record, and 17
// for any other curve. The lone pass 4 tells the two forms apart by keyword instead.
int TonemappingEffectStack::GetBindColorPass(TonemapperType type) const {
    const int pass = PassesOf(type).fused;
    if (type == TonemapperType::UserCurve && data && !data->remapCurveData()->curveSimpleEnable)
        return pass + 1;
    return pass;
}

// Keeps the exposure at 0.001 or more: 0 and negative values become 0.001, while 1.0 stays. It
// needs a record, so both callers rule out a null `data` first.
void TonemappingEffectStack::RaiseExposure() {
    // The raised value stays in the record.
    if (data->exposureAdjustment < 0.001f)
        data->exposureAdjustment = 0.001f;
}

void TonemappingEffectStack::SetRemapCurve(Material& material) {
    const Ref<CurveData> curve = data->remapCurveData();
    curve->SetMaterialProperties(material, curveTex, CurveID, CurveParamLeftID, CurveParamRightID);
    material.SetKeyword(CurveSimpleKey, curve->curveSimpleEnable);
}

RenderTargetId TonemappingEffectStack::Render(CommandBuffer& cmd, const RenderTargetId& source,
                                              const RenderTargetId& destination) {
    const ProfilingScope scope(cmd, profilingSampler.get());
    const int pass = data ? PassesOf(data->type).alone : -1;
    if (!tonemapMaterial || pass < 0) {
        cmd.Blit(source, destination);
        return destination;
    }
    RaiseExposure();
    // The lone curve pass is sent no exposure, whereas the fused path sends it for every type.
    if (data->type == TonemapperType::UserCurve)
        SetRemapCurve(*tonemapMaterial);
    else
        tonemapMaterial->SetFloat(ExposureAdjustmentID, data->exposureAdjustment);
    cmd.Blit(source, destination, tonemapMaterial, pass);
    return destination;
}

RenderTargetId TonemappingEffectStack::RenderWithColorCorrectionGradding(CommandBuffer& cmd,
                                                                         const RenderTargetId& source,
                                                                         const RenderTargetId& destination,
                                                                         ColorCorrectionGradingEffectStack& grading) {
    const ProfilingScope scope(cmd, profilingGradingSampler.get());
    if (!tonemapMaterial || !data || !IsBindColorType(data->type)) {
        cmd.Blit(source, destination);
        return destination;
    }
    RaiseExposure();
    tonemapMaterial->SetFloat(ExposureAdjustmentID, data->exposureAdjustment);
    // Grading writes its settings onto the tonemapping material, since one blit does the work of
    // both.
    grading.SetColorCorrectionGradingMaterial(*tonemapMaterial, true);
    if (data->type == TonemapperType::UserCurve)
        SetRemapCurve(*tonemapMaterial);
    cmd.Blit(source, destination, tonemapMaterial, GetBindColorPass(data->type));
    return destination;
}

void TonemappingEffectStack::Dispose() {
    if (tonemapMaterial)
        Object::Destroy(tonemapMaterial);
    tonemapMaterial = nullptr;
    // The shader reference must still be set here, as the unload does nothing for a null one.
    Utils::UnloadCameraEffectsShader(tonemapperShader, "Tonemapper");
    tonemapperShader = nullptr;
    if (curveTex)
        Object::DestroyImmediate(curveTex);
    curveTex = nullptr;
}
