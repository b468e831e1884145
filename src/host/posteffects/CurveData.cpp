/*
 * Brings an animation curve into one of two shader forms and hands that form to a material.
 * UpdateCurve picks the form and records it in curveSimpleEnable; the setters for properties and
 * keywords only read that flag, so they have to run after it.
 */
#include "host/posteffects/CurveData.h"

#include "host/posteffects/Utils.h"

void CurveData::UpdateCurve(const Ref<AnimationCurve>& curve, InOut<Ref<Texture2D>> texture) {
    curveSimpleEnable = Utils::CheckCurveMode(curve, curveParamLeft, curveParamRight);
    // A texture from an earlier sampled curve stays allocated here and keeps its old texels.
    if (curveSimpleEnable)
        return;
    if (!texture) {
        // One 8-bit channel of colour data, owned by the stack that holds the reference.
        texture = New<Texture2D>(256, 1, TextureFormat::R8, false, false);
        texture->filterMode = FilterMode::Point;
        texture->set_wrapMode(TextureWrapMode::Clamp);
    }
    if (!curve)
        return;
    // Dividing by 255 puts texel 0 at time 0 and texel 255 at exactly 1; texel 51 holds time 0.2.
    // The R8 format clips values to the range 0 to 1.
    for (int i = 0; i < 256; ++i)
        texture->SetPixel(i, 0, Color(curve->Evaluate(static_cast<float>(i) / 255.0f), 0, 0, 1));
    texture->Apply();
}

void CurveData::SetMaterialProperties(Material& material, const Ref<Texture2D>& texture, int curveID, int leftID,
                                      int rightID) const {
    if (curveSimpleEnable) {
        material.SetVector(leftID, curveParamLeft);
        material.SetVector(rightID, curveParamRight);
    } else {
        material.SetTexture(curveID, texture);
    }
}

void CurveData::SetMaterialCurveKeywords(Material& material, const std::string& simpleKeyword,
                                         const std::string& sampledKeyword, bool enable) const {
    SetMaterialCurveKeywords(material, simpleKeyword.empty() ? 0 : Shader::PropertyToID(simpleKeyword),
                             sampledKeyword.empty() ? 0 : Shader::PropertyToID(sampledKeyword), enable);
}

void CurveData::SetMaterialCurveKeywords(Material& material, int simpleKeyword, int sampledKeyword, bool enable) const {
    // With enable on, exactly one of the two conditions holds; with it off, both keywords are
    // cleared.
    if (simpleKeyword != 0)
        material.SetKeyword(simpleKeyword, enable && curveSimpleEnable);
    if (sampledKeyword != 0)
        material.SetKeyword(sampledKeyword, enable && !curveSimpleEnable);
}
