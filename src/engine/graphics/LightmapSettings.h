#pragma once

#include <vector>

#include "engine/graphics/Texture2D.h"

/// How baked lighting is stored: colour alone, or colour with the light's main direction.
enum class LightmapsMode { NonDirectional = 0, CombinedDirectional = 1 };

/// One baked lightmap: its colour, direction and shadow-mask textures, each absent when not baked.
struct LightmapData {
    Ref<Texture2D> lightmapColor;
    Ref<Texture2D> lightmapDir;
    Ref<Texture2D> shadowMask;
};

/// The scene's baked lightmaps, by the index that renderers give in `Renderer.lightmapIndex`. Kept for scenes and
/// scripts; the forward renderer draws without them.
class LightmapSettings {
public:
    /// A copy each way, as scenes install their list whole.
    PROPERTY static std::vector<LightmapData> lightmaps() { return s_lightmaps; }
    PROPERTY static void set_lightmaps(const std::vector<LightmapData>& value) { s_lightmaps = value; }
    static inline LightmapsMode lightmapsMode = LightmapsMode::CombinedDirectional;

private:
    static inline std::vector<LightmapData> s_lightmaps;
};
