#pragma once

#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"

enum class FogMode { Linear = 1, Exponential, ExponentialSquared };
enum class AmbientMode { Trilight = 1, Flat = 3 };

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

    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline Color fogColor = Color::gray;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
};
