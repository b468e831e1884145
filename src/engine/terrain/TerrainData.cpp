/*
 * Copies blocks out of a terrain's height and density grids, both through `CopyBlock`, which
 * checks the block, and derives the size of a sample step.
 */
#include "engine/terrain/TerrainData.h"

#include "core/Format.h"

namespace {

template <class T>
Array2D<T> CopyBlock(const Array2D<T>& grid, int xBase, int yBase, int width, int height, const char* what) {
    const int64_t rows = grid ? grid.GetLength(0) : 0;
    const int64_t columns = grid ? grid.GetLength(1) : 0;
    // The sums are 64-bit, so a base near the int limit cannot wrap past the check. A null grid
    // counts as 0 x 0.
    if (xBase < 0 || yBase < 0 || width < 0 || height < 0 || int64_t{xBase} + width > columns ||
        int64_t{yBase} + height > rows) {
        throw RangeError(
            text::Format("the block of {0} x {1} at ({2}, {3}) does not lie inside the {4} grid of {5} x {6}", width,
                         height, xBase, yBase, what, columns, rows));
    }
    Array2D<T> block(height, width);
    for (int row = 0; row < height; ++row) {
        // Rows lie one after another: with 4 columns, the block at (1, 2) starts at item 2 * 4 + 1
        // = 9.
        const auto first = grid.items().begin() + (int64_t{yBase} + row) * columns + xBase;
        std::copy(first, first + width, block.items().begin() + int64_t{row} * width);
    }
    return block;
}

} // namespace

Vector3 TerrainData::heightmapScale() const {
    // There is one step fewer than samples: 513 samples over 1000 metres give steps of 1000 / 512
    // = 1.953125.
    const auto steps = static_cast<float>(std::max(heightmapResolution, 2) - 1);
    return {size.x / steps, size.y, size.z / steps};
}

Array2D<float> TerrainData::GetHeights(int xBase, int yBase, int width, int height) const {
    return CopyBlock(heights, xBase, yBase, width, height, "height");
}

Array2D<int> TerrainData::GetDetailLayer(int xBase, int yBase, int width, int height, int layer) const {
    const Array2D<int> grid = detailLayers[layer];
    return CopyBlock(grid, xBase, yBase, width, height, "density");
}
