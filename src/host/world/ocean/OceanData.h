#pragma once

#include "engine/graphics/Texture2D.h"
#include "engine/math/Vector2.h"
#include "engine/scene/DataAsset.h"

/// The settings of a `NativeOcean`. Lengths are in metres.
class OceanData : public DataAsset {
public:
    /// Plays `frames` instead of simulating the waves.
    bool baked = false;
    /// Readable, repeating textures with the height in their green channel.
    Array<Ref<Texture2D>> frames;
    Ref<Texture2D> foam;
    /// Baked frames a second of environment time.
    float frameRate = 30.0f;
    /// Edge of one root patch; the ocean is twice as wide.
    float size = 512.0f;
    float amplitude = 1.0f;
    /// Quads along a patch's edge.
    int gridSize = 32;
    /// Margin of each patch's bounds, which must hold the waves.
    float safeBand = 3.0f;
    /// The waves repeat after this distance.
    float waterSimSize = 64.0f;
    int waterSimGridSize = 64;
    /// The share of a level's band in which its vertices slide toward the next coarser grid.
    float morphRatio = 0.2f;
    /// Metres a second along world x and z.
    Vector2 windSpeed{22.0f, 20.0f};
    int lodLevels = 5;
    /// The coarsest level that is drawn with the full material.
    int detailedLodLevel = 1;
    uint32_t randomSeed = 10086;
    /// Carried for scripts, as is `waterFXMapSize`.
    float detailedDistance = 20.0f;
    int waterFXMapSize = 1024;
    float maxHeight = 0.0f;
    float minHeight = 0.0f;
};
