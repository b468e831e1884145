/*
 * Bakes a record's colour curves into small lookup textures and draws the image through materials
 * that read them. The constructor loads shaders, makes materials and textures, and then bakes;
 * ReFillData bakes again only when a new record's curves differ. Render reads the record's
 * switches, saturation and colours directly on every call, so those need no baking. Dispose
 * releases what the constructor made, and the stack must not be baked again after it.
 */
#include "host/posteffects/ColorCorrectionCurvesEffectStack.h"

#include <algorithm>

namespace {

// The names are turned into integer ids once, so that Render does no string lookups.
const int ColorTmpTextureID = Shader::PropertyToID("_ColorTmpTexture");
const int RgbTexID = Shader::PropertyToID("_RgbTex");
const int ZCurveID = Shader::PropertyToID("_ZCurve");
const int RgbDepthTexID = Shader::PropertyToID("_RgbDepthTex");
const int SaturationID = Shader::PropertyToID("_Saturation");
const int SelColorID = Shader::PropertyToID("selColor");
const int TargetColorID = Shader::PropertyToID("targetColor");

// A rising line from 0 to 1, which gives back its input: about 0.2 in, about 0.2 out. A channel
// left at this default is therefore unchanged.
Ref<AnimationCurve> DefaultCurve() {
    return New<AnimationCurve>(std::vector<Keyframe>{Keyframe(0, 0), Keyframe(1, 1)});
}

/// Linear data: the shader reads the stored values as they are.
Ref<Texture2D> CurveTexture(int rows) {
    // 256 columns give one for each 8-bit input level. There are no mip levels, as averaging
    // columns would blur the curve.
    Ref<Texture2D> texture = New<Texture2D>(256, rows, TextureFormat::RGBA32, false, true);
    // Without clamping, a filtered lookup at input 1 could wrap round and blend in the column for
    // input 0.
    texture->set_wrapMode(TextureWrapMode::Clamp);
    return texture;
}

// Stores a curve value as grey, limited to 0..1: an overshoot to 1.2 is stored as 1, and a missing
// curve as 0.
void Write(Texture2D& texture, int x, int row, const Ref<AnimationCurve>& curve, float t) {
    const float value = curve ? std::clamp(curve->Evaluate(t), 0.0f, 1.0f) : 0.0f;
    texture.SetPixel(x, row, Color(value, value, value, 1));
}

// Equal if both are the same object, both null, or hold equal keys. One null against one curve
// counts as different.
bool SameCurve(const Ref<AnimationCurve>& a, const Ref<AnimationCurve>& b) {
    if (a.get() == b.get())
        return true;
    return a && b && a->keys() == b->keys();
}

// Keeps a material already held. Without a shader the result stays null, which Render tests for.
Ref<Material> MaterialOn(const Ref<Shader>& shader, const Ref<Material>& held) {
    return held || !shader ? held : New<Material>(*shader);
}

} // namespace

ColorCorrectionCurvesData::ColorCorrectionCurvesData() {
    redChannel = DefaultCurve();
    greenChannel = DefaultCurve();
    blueChannel = DefaultCurve();
    depthRedChannel = DefaultCurve();
    depthGreenChannel = DefaultCurve();
    depthBlueChannel = DefaultCurve();
    zCurve = DefaultCurve();
}

// The order matters: materials need their shaders, and UpdateParameters writes to the textures
// without testing them.
ColorCorrectionCurvesEffectStack::ColorCorrectionCurvesEffectStack(const Ref<ColorCorrectionCurvesData>& record) {
    profilingSampler = New<ProfilingSampler>("ColorCorrectionCurvesEffectStack");
    data = record;
    colorCorrectionCurvesShader =
        Utils::EnsureCameraEffectsShader(colorCorrectionCurvesShader, "ColorCorrectionCurves");
    simpleColorCorrectionCurvesShader =
        Utils::EnsureCameraEffectsShader(simpleColorCorrectionCurvesShader, "ColorCorrectionCurvesSimple");
    colorCorrectionSelectiveShader =
        Utils::EnsureCameraEffectsShader(colorCorrectionSelectiveShader, "ColorCorrectionSelective");
    ccMaterial = MaterialOn(simpleColorCorrectionCurvesShader, ccMaterial);
    ccDepthMaterial = MaterialOn(colorCorrectionCurvesShader, ccDepthMaterial);
    selectiveCcMaterial = MaterialOn(colorCorrectionSelectiveShader, selectiveCcMaterial);
    if (!rgbChannelTex)
        rgbChannelTex = CurveTexture(4);
    if (!zCurveTex)
        zCurveTex = CurveTexture(1);
    if (!rgbDepthChannelTex)
        rgbDepthChannelTex = CurveTexture(4);
    UpdateParameters();
}

// Red, green and blue curves are required; without them the textures keep their last contents. The
// depth curves and zCurve may be missing and then bake as 0.
void ColorCorrectionCurvesEffectStack::UpdateParameters() {
    if (!data || !data->redChannel || !data->greenChannel || !data->blueChannel)
        return;
    // 256 steps of 1/255 in single precision, each column once.
    for (float t = 0.0f; t <= 1.0f; t += 1.0f / 255.0f) {
        // The column follows from t: 0 gives column 0 and 1 gives 255. The limit keeps the index
        // inside the 256 columns.
        const int x = std::min(255, static_cast<int>(std::floor(t * 255.0f)));
        Write(*rgbChannelTex, x, 0, data->redChannel, t);
        Write(*rgbChannelTex, x, 1, data->greenChannel, t);
        Write(*rgbChannelTex, x, 2, data->blueChannel, t);
        Write(*zCurveTex, x, 0, data->zCurve, t);
        Write(*rgbDepthChannelTex, x, 0, data->depthRedChannel, t);
        Write(*rgbDepthChannelTex, x, 1, data->depthGreenChannel, t);
        Write(*rgbDepthChannelTex, x, 2, data->depthBlueChannel, t);
    }
    // SetPixel changes only the copy in main memory; Apply uploads it, once per texture after all
    // columns are written.
    rgbChannelTex->Apply();
    rgbDepthChannelTex->Apply();
    zCurveTex->Apply();
}

// Handing in the record already held returns at once, so curves edited in place need a direct call
// to UpdateParameters.
void ColorCorrectionCurvesEffectStack::ReFillData(const Ref<ColorCorrectionCurvesData>& newData) {
    if (newData.get() == data.get())
        return;
    const auto curve = [](const Ref<ColorCorrectionCurvesData>& record,
                          Ref<AnimationCurve> ColorCorrectionCurvesData::*field) {
        return record ? record.get()->*field : Ref<AnimationCurve>();
    };
    bool same = true;
    // The old and new curves are compared before data is replaced, and data is replaced before
    // baking, which reads it. A null record counts as having seven null curves.
    for (const auto field : {&ColorCorrectionCurvesData::redChannel, &ColorCorrectionCurvesData::greenChannel,
                             &ColorCorrectionCurvesData::blueChannel, &ColorCorrectionCurvesData::depthRedChannel,
                             &ColorCorrectionCurvesData::depthGreenChannel,
                             &ColorCorrectionCurvesData::depthBlueChannel, &ColorCorrectionCurvesData::zCurve})
        same = same && SameCurve(curve(data, field), curve(newData, field));
    // Taken over even when the curves match, because saturation, switches and colours may still
    // differ.
    data = newData;
    if (!same)
        UpdateParameters();
}

RenderTargetId ColorCorrectionCurvesEffectStack::Render(CommandBuffer& cmd, const RenderTargetId& source,
                                                        const RenderTargetId& destination,
                                                        const RenderTextureDescriptor& cameraTargetDescriptor) {
    const ProfilingScope scope(cmd, profilingSampler.get());
    // The depth switch picks one material with no fallback to the other: if the chosen one is
    // missing, the image is copied unchanged.
    const Ref<Material>& curves = data && data->useDepthCorrection ? ccDepthMaterial : ccMaterial;
    if (!data || !curves) {
        cmd.Blit(source, destination);
        return destination;
    }
    const bool selective = data->useSelectCorrection && selectiveCcMaterial;
    RenderTargetId first = destination;
    // The selective pass needs the curve pass's result as its input, so the first pass is sent to
    // a temporary target. Otherwise it writes straight to the destination.
    if (selective) {
        cmd.GetTemporaryRT(ColorTmpTextureID, cameraTargetDescriptor, FilterMode::Point);
        first = ColorTmpTextureID;
    }
    curves->SetTexture(RgbTexID, rgbChannelTex);
    curves->SetFloat(SaturationID, data->saturation);
    if (data->useDepthCorrection) {
        curves->SetTexture(ZCurveID, zCurveTex);
        curves->SetTexture(RgbDepthTexID, rgbDepthChannelTex);
    }
    cmd.Blit(source, first, curves);
    if (selective) {
        selectiveCcMaterial->SetColor(SelColorID, data->selectiveFromColor);
        selectiveCcMaterial->SetColor(TargetColorID, data->selectiveToColor);
        cmd.Blit(ColorTmpTextureID, destination, selectiveCcMaterial);
        // Released only after the second blit has read it, and under the same condition that
        // requested it.
        cmd.ReleaseTemporaryRT(ColorTmpTextureID);
    }
    return destination;
}

void ColorCorrectionCurvesEffectStack::Dispose() {
    // Pointers to the fields are used so that each field itself is cleared, and a repeated call
    // finds no material to destroy.
    for (Ref<Material>* material : {&ccMaterial, &ccDepthMaterial, &selectiveCcMaterial}) {
        if (*material)
            Object::Destroy(*material);
        *material = nullptr;
    }
    Utils::UnloadCameraEffectsShader(colorCorrectionSelectiveShader, "ColorCorrectionSelective");
    Utils::UnloadCameraEffectsShader(simpleColorCorrectionCurvesShader, "ColorCorrectionCurvesSimple");
    Utils::UnloadCameraEffectsShader(colorCorrectionCurvesShader, "ColorCorrectionCurves");
    colorCorrectionCurvesShader = nullptr;
    simpleColorCorrectionCurvesShader = nullptr;
    colorCorrectionSelectiveShader = nullptr;
    // The baked curves belong to the stack.
    for (Ref<Texture2D>* texture : {&rgbChannelTex, &rgbDepthChannelTex, &zCurveTex}) {
        if (*texture)
            Object::DestroyImmediate(*texture);
        *texture = nullptr;
    }
}
