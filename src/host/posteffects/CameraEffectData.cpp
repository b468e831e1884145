/*
 * Fills a new settings asset with a fresh record for each effect, and answers whether at least one
 * of them would put a step into a camera's chain.
 */
#include "host/posteffects/CameraEffectData.h"

CameraEffectData::CameraEffectData() {
    // Each member has the name of its type, so the leading :: is needed here to name the type.
    BloomData = New<::BloomData>();
    ColorCorrectionLookupData = New<::ColorCorrectionLookupData>();
    ColorCorrectionCurvesData = New<::ColorCorrectionCurvesData>();
    ColorCorrectionGradingData = New<::ColorCorrectionGradingData>();
    TonemappingData = New<::TonemappingData>();
    DepthOfFieldData = New<::DepthOfFieldData>();
    VignetteAndChromaticAberrationData = New<::VignetteAndChromaticAberrationData>();
    AntialiasingData = New<::AntialiasingData>();
    MorphData = New<::MorphData>();
    VolumeLightingData = New<::VolumeLightingData>();
}

// The tests match those in CameraEffectVolume::PreRenderImage, so a new effect has to be added in
// both. The records are public and may be null, which counts as off.
bool CameraEffectData::IsAvailable() const {
    return (BloomData && BloomData->realEnable()) || (ColorCorrectionLookupData && ColorCorrectionLookupData->enable) ||
           (ColorCorrectionCurvesData && ColorCorrectionCurvesData->enable) ||
           (TonemappingData && TonemappingData->realEnable()) || (DepthOfFieldData && DepthOfFieldData->enable) ||
           (VignetteAndChromaticAberrationData && VignetteAndChromaticAberrationData->enable) ||
           (AntialiasingData && AntialiasingData->realEnable()) || (MorphData && MorphData->realEnable()) ||
           (ColorCorrectionGradingData && ColorCorrectionGradingData->realEnable()) ||
           (VolumeLightingData && VolumeLightingData->enable);
}
