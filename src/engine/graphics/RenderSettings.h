#pragma once

#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"

enum class FogMode { Linear = 1, Exponential, ExponentialSquared };
/// The forward renderer lights `Skybox` and `Custom` as `Trilight`.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };
enum class DefaultReflectionMode { Skybox = 0, Custom = 1 };

/// The surroundings that every camera sees. Colours are sRGB.
class RenderSettings {
public:
    /// Drawn behind everything by the cameras that clear to the skybox.
    static inline Ref<Material> skybox;
    /// The main light, when it is an enabled directional one.
    static inline Ref<Light> sun;

    /// `Flat` uses `ambientLight` alone; `Trilight` uses it from above, and the other two from the sides and below.
    static inline AmbientMode ambientMode = AmbientMode::Flat;
    static inline Color ambientLight = Color(0.21f, 0.23f, 0.26f);
    static inline Color ambientEquatorColor = Color(0.11f, 0.13f, 0.13f);
    static inline Color ambientGroundColor = Color(0.05f, 0.04f, 0.04f);
    static inline float ambientIntensity = 1.0f;
    /// The light from above: the same value as `ambientLight`.
    PROPERTY static Color ambientSkyColor() { return ambientLight; }
    PROPERTY static void set_ambientSkyColor(Color value) { ambientLight = value; }

    /// Fog mixes `fogColor` into what the lit and unlit shaders draw by the distance from the camera: linear between
    /// the two distances, or by `fogDensity` per metre.
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline Color fogColor = Color::gray;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;

    /// Kept for scenes and scripts; the forward renderer draws no baked shadows, reflections, halos or flares.
    static inline Color subtractiveShadowColor = Color(0.42f, 0.478f, 0.627f);
    /// A cube map in the scene's authoring; any texture here, as the engine has no cube maps.
    static inline Ref<Texture> customReflection;
    static inline float reflectionIntensity = 1.0f;
    static inline int reflectionBounces = 1;
    static inline DefaultReflectionMode defaultReflectionMode = DefaultReflectionMode::Skybox;
    /// Texels along a side.
    static inline int defaultReflectionResolution = 128;
    static inline float haloStrength = 0.5f;
    static inline float flareStrength = 1.0f;
    static inline float flareFadeSpeed = 3.0f;
};
