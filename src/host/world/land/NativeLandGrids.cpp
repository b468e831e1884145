// The part of `NativeLand` that prepares the heights and densities of the grass.

#include "core/Format.h"
#include "core/Log.h"
#include "engine/graphics/Texture2D.h"
#include "engine/math/Random.h"
#include "host/world/land/NativeLand.h"
#include "host/world/land/NativeLandDetailInstancer.h"

namespace {

/// `value` as a grid's side, which must be at least `min`.
int CheckedSide(double value, int min, const char* what) {
    // The negated range test also refuses NaN, and it runs before the cast because casting a
    // double that an int can't hold is undefined.
    if (!(value >= min && value <= grass::kMaxResolution))
        throw RangeError(text::Format("{0} must be from {1} to {2}, not {3}", what, min, grass::kMaxResolution, value));
    return static_cast<int>(value);
}

/// The pixel of the height map at each metre along one axis of the grass area.
std::vector<int> PixelsAlong(int samples, float pixelsPerMetre, int tileSize) {
    const auto pixelsIn = [=](int metres) {
        return number::SaturateCast<int>(pixelsPerMetre * static_cast<float>(metres));
    };
    std::vector<int> pixels;
    // The pixels run backwards from the tile's far edge and start again with each tile. With 100 m
    // tiles and 2 pixels per metre, metre 0 gives 200, metre 1 gives 198, metre 99 gives 2 and
    // metre 100 gives 200 again.
    for (int metre = 0; metre < samples; ++metre)
        pixels.push_back(number::WrappingSubtract(pixelsIn(tileSize), pixelsIn(metre % tileSize)));
    return pixels;
}

int DrawCount(const NativeLand& land, float phase) {
    float density = (Mathf::Max(0.0f, Mathf::Sin(land.sinFrequency * phase)) +
                     Mathf::Max(0.0f, Mathf::Cos(land.cosFrequency * phase))) *
                    0.5f;
    // A density below the mask gets one random chance to become full. With a mask of 0.4, a ratio
    // of 30 and a maximum of 8, waves of 1 and 0 give 0.5 and so a count of 4. Waves of 0.4 and 0
    // give 0.2, and then a draw below 30 gives 8 and any other gives 0.
    if (density < land.grassMask)
        density = land.randomRatio > static_cast<float>(Random::Range(0, 100)) ? 1.0f : 0.0f;
    return density >= land.grassMask ? Mathf::FloorToInt(density * static_cast<float>(land.grassMaxCount)) : 0;
}

// The pattern is drawn once and then repeated, so its random cells recur too. With a 2 x 2
// pattern, grid(5, 3) is pattern(1, 1).
Array2D<int> DrawDensityGrid(const NativeLand& land, Vector2Int loop, int resolution) {
    Array2D<int> pattern(loop.x, loop.y);
    for (int r = 0; r < loop.x; ++r) {
        for (int c = 0; c < loop.y; ++c)
            pattern(r, c) = DrawCount(land, static_cast<float>(loop.y * c + r));
    }
    Array2D<int> grid(resolution, resolution);
    for (int a = 0; a < resolution; ++a) {
        for (int b = 0; b < resolution; ++b)
            grid(a, b) = pattern(a % loop.x, b % loop.y);
    }
    return grid;
}

} // namespace

Array2D<float> NativeLand::GetHeights() const {
    return heightMapData;
}

void NativeLand::InitHeightMapData() {
    const int samples = CheckedSide(nativeSize.x, 0, "the land's nativeSize.x") + 1;
    const Array2D<float> heights(samples, samples);
    heightMapData = heights;
    const Ref<Land> tile = lands[0][0];
    const Ref<Texture2D> heightMap = tile ? tile->heightMap() : nullptr;
    if (!heightMap) {
        logging::Error("land.heightMap == null");
        return;
    }
    const std::vector<int> columns = PixelsAlong(samples, tile->everPixelDistanceX(), landWidth);
    const std::vector<int> rows = PixelsAlong(samples, tile->everPixelDistanceZ(), landLength);
    const float range = tile->heightRange();
    for (int z = 0; z < samples; ++z) {
        for (int x = 0; x < samples; ++x)
            heights(z, x) = heightMap->GetPixel(columns[x], rows[z]).r * range;
    }
}

void NativeLand::InitDetailMapData() {
    if (!nativeLandManager)
        throw StateError("the land has no nativeLandManager to make grass for");
    const int resolution = CheckedSide(detailResolution, 1, "the land's detailResolution");
    const auto cellsPerTile = [=](float tileSize, float areaSize) {
        // Part of a cell counts as a whole one: a 100 m tile on a 300 m area at resolution 256
        // gives 85.3, so 86. An area size of 0 gives infinity or NaN, which CheckedSide refuses.
        return CheckedSide(Mathf::Ceil(tileSize / areaSize * static_cast<float>(resolution)), 1,
                           "the grass pattern's size");
    };
    const Vector2Int loop(cellsPerTile(landWidth, nativeSize.x), cellsPerTile(landLength, nativeSize.z));
    const int prototypes = nativeLandManager->prototypeList.Count();
    number::CheckedCount({prototypes, resolution, resolution}, kMaxCollectionSize, "the land's density grids");
    number::CheckedCount({grassMaxCount}, grass::kMaxInstances, "the land's grassMaxCount");

    // The checks above come before the first write, so a refused setting leaves the old grids in
    // place.
    nativeLandManager->layerMask = InstancingManager::MaskOfLayer(nativeLandManager->detailLayer);
    detailResolutionLoop = loop;
    detailsMapData = List<Array2D<int>>();
    // One grid per prototype, so prototypes must be added first. They share the same waves and
    // differ only in the random cells.
    for (int prototype = 0; prototype < prototypes; ++prototype)
        detailsMapData.Add(DrawDensityGrid(*this, loop, resolution));
}
