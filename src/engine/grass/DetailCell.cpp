/*
 * Cuts one cell's heights and densities out of the grids of the whole area and keeps the instance
 * buffers that are generated from them. `Fill` checks and copies everything into locals before it
 * touches the cell, then drops the old instances, because they no longer match. Densities, counts
 * and instance buffers share one prototype index, so a generator can ask for a count, load the
 * densities and hand back a buffer under the same number.
 */
#include "engine/grass/DetailCell.h"

#include "core/Format.h"
#include "engine/grass/GrassKernels.h"

namespace {

/// The `size` x `size` block of cell (x, z), where cells begin `step` apart.
template <class T>
std::vector<T> CopyBlock(const Array2D<T>& grid, int64_t x, int64_t z, int step, int size, const char* what) {
    // `x` and `z` are 64 bits wide, so that a large coordinate times `step` cannot wrap round and
    // pass the check below. With 33 heights a side `step` is 32: cell 1 begins at column 32, which
    // is also the last column of cell 0.
    const int64_t row = z * step;
    const int64_t column = x * step;
    if (row < 0 || column < 0 || row + size > grid.GetLength(0) || column + size > grid.GetLength(1)) {
        throw RangeError(text::Format("the {0} grid of {1} x {2} is too small for its resolution", what,
                                      grid.GetLength(0), grid.GetLength(1)));
    }
    std::vector<T> block;
    block.reserve(static_cast<size_t>(size) * size);
    for (int offset = 0; offset < size; ++offset) {
        const auto first = grid.items().begin() + (row + offset) * grid.GetLength(1) + column;
        block.insert(block.end(), first, first + size);
    }
    return block;
}

int SumOfCounts(const std::vector<int>& densities) {
    // Summed in 64 bits, so that the limit is checked before the result is narrowed to `int`.
    int64_t sum = 0;
    for (const int count : densities) {
        if (count < 0)
            throw RangeError("a density grid holds a negative count");
        sum += count;
    }
    return static_cast<int>(number::CheckedCount({sum}, grass::kMaxInstances, "the grass in one cell"));
}

} // namespace

Ref<DetailCell> DetailCell::Create(int x, int z, Vector3 corner, Vector3 size, float reach) {
    Ref<DetailCell> cell = New<DetailCell>(x, z);
    const Vector3 center = corner + size / 2.0f;
    cell->cellBounds = {center, Vector3::one * reach + size};
    cell->cellInnerBounds = {center, size};
    cell->instanceStartPosition = corner;
    return cell;
}

const std::vector<int>& DetailCell::GetDensities(int prototype) const {
    return m_densities[IndexedCollection::CheckIndex(prototype, m_densities.size())];
}

// Before `Fill` there are no counts and every index yields 0, so asking for the count first avoids
// calling `GetDensities` with an index that it would reject.
int DetailCell::GetInstanceCount(int prototype) const {
    return prototype >= 0 && prototype < std::ssize(m_counts) ? m_counts[prototype] : 0;
}

void DetailCell::Fill(const Array2D<float>& allHeights, int heightSize, const List<Array2D<int>>& allDensities,
                      int detailSize) {
    // 4096 spaces between height samples have 4097 samples, hence the one more.
    constexpr int64_t kMaxSide = grass::kMaxResolution + 1;
    if (heightSize < 2 || heightSize > kMaxSide || detailSize < 1 || detailSize > kMaxSide)
        throw RangeError(
            text::Format("a grass cell cannot hold {0} heights and {1} densities a side", heightSize, detailSize));
    std::vector<float> heights = allHeights
                                     ? CopyBlock(allHeights, coordX, coordZ, heightSize - 1, heightSize, "height")
                                     : std::vector<float>(static_cast<size_t>(heightSize) * heightSize);
    std::vector<std::vector<int>> densities;
    std::vector<int> counts;
    if (allDensities) {
        for (const Array2D<int>& grid : allDensities) {
            densities.push_back(CopyBlock(grid, coordX, coordZ, detailSize, detailSize, "density"));
            counts.push_back(SumOfCounts(densities.back()));
        }
    }
    // The input has been checked and copied by now, so a bad grid leaves the old state whole. The
    // buffers go because they were made from the old densities; without them the cell counts as
    // not generated.
    ReleaseBuffers();
    m_heightMapSize = heightSize;
    m_detailMapSize = detailSize;
    m_heights = std::move(heights);
    m_densities = std::move(densities);
    m_counts = std::move(counts);
}

Ref<ComputeBuffer> DetailCell::GetInstanceBuffer(int prototype) const {
    const auto found = m_instances.find(prototype);
    return found == m_instances.end() ? nullptr : found->second;
}

void DetailCell::SetInstanceBuffer(int prototype, const Ref<ComputeBuffer>& instances) {
    m_instances[prototype] = instances;
}

void DetailCell::ReleaseBuffers() {
    for (auto& [prototype, instances] : m_instances)
        grass::Release(instances);
    m_instances.clear();
}

void DetailCell::Offset(Vector3 offset) {
    instanceStartPosition += offset;
    cellBounds.center += offset;
    for (const auto& [prototype, instances] : m_instances) {
        // An entry can be null, since `SetInstanceBuffer` stores whatever it is given.
        if (instances)
            grass::OffsetTransforms(*instances, offset);
    }
}
