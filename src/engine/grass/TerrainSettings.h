#pragma once

#include "engine/grass/GrassPrototype.h"

/// What all kinds of grass on one piece of ground share.
class TerrainSettings : public DataAsset {
public:
    /// Metres; no prototype is drawn farther away.
    float maxDetailDistance = 500.0f;
    /// Carried for the owner of the ground.
    float maxTreeDistance = 500.0f;
    /// The share of the tufts that are drawn.
    float detailDensity = 1.0f;
    /// Repeating noise: red is high where the grass is healthy, and where a gust blows.
    Ref<Texture2D> healthyDryNoiseTexture;
    Ref<Texture2D> windWaveNoiseTexture;
    /// What names the ground that the settings were made from; empty when that is unknown.
    std::string dataIdentifier;
    /// Why the settings cannot be used; empty when they can.
    std::string warningText;
    /// Cells of half `maxDetailDistance`, instead of `preferedSPCellSize`.
    bool autoSPCellSize = true;
    /// Metres along a cell's side; 0 counts as automatic.
    int preferedSPCellSize = 0;

    /// Sets both textures to the built-in ones.
    void LoadDefaultTextures();
    /// Absent for a prototype whose `noiseSpread` is 0.
    Ref<Texture2D> GetHealthyDryNoiseTexture(const GrassPrototype& prototype) const;
};
