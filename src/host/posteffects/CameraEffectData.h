#pragma once

#include "host/posteffects/AntialiasingEffectStack.h"
#include "host/posteffects/BloomEffectStack.h"
#include "host/posteffects/ColorCorrectionCurvesEffectStack.h"
#include "host/posteffects/ColorCorrectionLookupEffectStack.h"
#include "host/posteffects/DepthOfFieldEffectStack.h"
#include "host/posteffects/MorphEffectStack.h"
#include "host/posteffects/TonemappingEffectStack.h"
#include "host/posteffects/VignetteAndChromaticAberrationEffectStack.h"
#include "host/posteffects/VolumeLightingEffectStack.h"

/// The settings of a camera's screen effects: a record for each effect. The records are shared: changing one
/// changes every camera that uses the asset.
class CameraEffectData final : public Object {
public:
    CameraEffectData();

    Ref<::BloomData> BloomData;
    Ref<::ColorCorrectionLookupData> ColorCorrectionLookupData;
    Ref<::ColorCorrectionCurvesData> ColorCorrectionCurvesData;
    Ref<::ColorCorrectionGradingData> ColorCorrectionGradingData;
    Ref<::TonemappingData> TonemappingData;
    Ref<::DepthOfFieldData> DepthOfFieldData;
    Ref<::VignetteAndChromaticAberrationData> VignetteAndChromaticAberrationData;
    Ref<::AntialiasingData> AntialiasingData;
    Ref<::MorphData> MorphData;
    Ref<::VolumeLightingData> VolumeLightingData;

    /// Whether any effect would run.
    bool IsAvailable() const;
};
