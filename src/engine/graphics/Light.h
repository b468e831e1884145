#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };
/// How a light's light reaches the scene: at run time, only through baked lightmaps, or both.
enum class LightmapBakeType { Mixed = 1, Baked = 2, Realtime = 4 };
/// How a mixed light's direct light is split between baked and run-time lighting.
enum class MixedLightingMode { IndirectOnly = 0, Subtractive = 1, Shadowmask = 2 };

/// What baking gave a light, kept for scenes and scripts.
struct LightBakingOutput {
    int probeOcclusionLightIndex = -1;
    /// The shadow-mask channel, 0 to 3, or -1.
    int occlusionMaskChannel = -1;
    LightmapBakeType lightmapBakeType = LightmapBakeType::Realtime;
    MixedLightingMode mixedLightingMode = MixedLightingMode::IndirectOnly;
    bool isBaked = false;
};

/// Shines along its transform's z, or all around. The main light is `RenderSettings.sun` or else the brightest
/// directional one; the others are additional lights. The main light and additional spot and point lights can cast
/// shadows.
class Light final : public Behaviour {
public:
    LightType type = LightType::Point;
    /// sRGB.
    Color color = Color::white;
    float intensity = 1.0f;
    /// Where a point or spot light has faded out.
    float range = 10.0f;
    /// The whole width of the cone, and of its fully lit core, in degrees.
    float spotAngle = 30.0f;
    float innerSpotAngle = 21.8f;
    LightShadows shadows = LightShadows::None;
    /// 0 to 1.
    float shadowStrength = 1.0f;
    /// How far what receives a shadow moves toward the light, and along its normal, in texels of the shadow map.
    float shadowBias = 1.0f;
    float shadowNormalBias = 1.0f;
    /// The layers that it lights.
    int cullingMask = -1;
    /// How it was authored to be baked. The forward renderer lights with every enabled light whatever this says.
    LightmapBakeType lightmapBakeType = LightmapBakeType::Realtime;
    LightBakingOutput bakingOutput;

    ~Light() override;

    /// The enabled lights, in the order in which they were enabled.
    NATIVE_ONLY static const std::vector<Light*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
