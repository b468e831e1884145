#include "engine/grass/TerrainSettings.h"

#include "engine/math/RandomStream.h"

namespace {

constexpr int kNoiseSize = 64;
/// Blotches along the edge of a noise texture.
constexpr int kLattice = 8;

Ref<Texture2D> MakeNoise(const char* name, uint64_t seed) {
    math::RandomStream random(seed);
    float lattice[kLattice][kLattice];
    for (auto& row : lattice) {
        for (float& value : row)
            value = random.Value();
    }
    constexpr int kStep = kNoiseSize / kLattice;
    const auto blend = [](float from, float to, int pixel) {
        return Mathf::SmoothStep(from, to, static_cast<float>(pixel % kStep) / kStep);
    };
    Ref<Texture2D> noise = New<Texture2D>(kNoiseSize, kNoiseSize, TextureFormat::R8);
    noise->set_name(name);
    for (int y = 0; y < kNoiseSize; ++y) {
        for (int x = 0; x < kNoiseSize; ++x) {
            const auto alongRow = [&](const float* row) {
                return blend(row[x / kStep], row[(x / kStep + 1) % kLattice], x);
            };
            const float value = blend(alongRow(lattice[y / kStep]), alongRow(lattice[(y / kStep + 1) % kLattice]), y);
            noise->SetPixel(x, y, {value, 0.0f, 0.0f});
        }
    }
    noise->Apply();
    return noise;
}

} // namespace

void TerrainSettings::LoadDefaultTextures() {
    healthyDryNoiseTexture = MakeNoise("HealthyDryNoise", 1);
    windWaveNoiseTexture = MakeNoise("WindWaveNoise", 2);
}

Ref<Texture2D> TerrainSettings::GetHealthyDryNoiseTexture(const GrassPrototype& prototype) const {
    return prototype.noiseSpread != 0.0f ? healthyDryNoiseTexture : nullptr;
}
