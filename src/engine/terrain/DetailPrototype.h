#pragma once

#include "engine/graphics/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"

/// `GrassBillboard` turns a single quad toward the camera; `VertexLit` draws a mesh lit at its vertices; `Grass`
/// leaves the tuft as it was placed.
enum class DetailRenderMode { GrassBillboard = 0, VertexLit = 1, Grass = 2 };

/// One kind of detail on a terrain: a mesh template or a texture, and how its instances differ.
class DetailPrototype final : public RefCounted {
public:
    /// The mesh detail, used when `usePrototypeMesh` is set.
    Ref<SceneObject> prototype;
    /// The billboard detail.
    Ref<Texture2D> prototypeTexture;
    /// Where the noise is high and where it is low.
    Color healthyColor{0.2627451f, 0.9764706f, 0.1647059f, 1.0f};
    Color dryColor{0.8039216f, 0.7372549f, 0.1019608f, 1.0f};
    /// Metres.
    float minWidth = 1.0f;
    float maxWidth = 2.0f;
    float minHeight = 1.0f;
    float maxHeight = 2.0f;
    /// Patches of healthy and dry detail a metre.
    float noiseSpread = 0.1f;
    /// How far the wind bends it.
    float bendFactor = 0.1f;
    DetailRenderMode renderMode = DetailRenderMode::Grass;
    bool usePrototypeMesh = false;
};
