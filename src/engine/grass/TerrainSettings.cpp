#include "engine/grass/TerrainSettings.h"

#include "engine/assets/Resources.h"

namespace {

/// The built-in noise textures: a repeating grey pattern of soft blotches, eight along each edge.
constexpr const char* kHealthyDryNoise = "Grass/HealthyDryNoise";
constexpr const char* kWindWaveNoise = "Grass/WindWaveNoise";

} // namespace

void TerrainSettings::LoadDefaultTextures() {
    healthyDryNoiseTexture = Resources::Load<Texture2D>(kHealthyDryNoise);
    windWaveNoiseTexture = Resources::Load<Texture2D>(kWindWaveNoise);
}

Ref<Texture2D> TerrainSettings::GetHealthyDryNoiseTexture(const GrassPrototype& prototype) const {
    return prototype.noiseSpread != 0.0f ? healthyDryNoiseTexture : nullptr;
}
