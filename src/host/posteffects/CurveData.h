#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/Texture2D.h"
#include "engine/math/AnimationCurve.h"

/// An authored curve in the form that a shader reads: the coefficients of one cubic segment, or a 256-texel lookup
/// texture that the effect stack owns and hands in.
class CurveData final : public RefCounted {
public:
    CurveData() = default;

    bool curveSimpleEnable = false;
    /// (x0, y0, a, b) and (x1, y1, c, d) of the segment a·s³ + b·s² + c·s + d.
    Vector4 curveParamLeft = Vector4(0, 0, 0, 0);
    Vector4 curveParamRight = Vector4(1, 1, 1, 1);

    /// Classifies the curve; a sampled one fills the texture, which is made when `texture` is empty.
    void UpdateCurve(const Ref<AnimationCurve>& curve, InOut<Ref<Texture2D>> texture);
    /// The texture under `curveID` for a sampled curve, the two vectors for a segment.
    void SetMaterialProperties(Material& material, const Ref<Texture2D>& texture, int curveID, int leftID,
                               int rightID) const;
    /// An empty keyword is left alone.
    void SetMaterialCurveKeywords(Material& material, const std::string& simpleKeyword,
                                  const std::string& sampledKeyword, bool enable) const;
    /// The same with the keywords' ids; 0 for none.
    void SetMaterialCurveKeywords(Material& material, int simpleKeyword, int sampledKeyword, bool enable) const;
};
