/*
 * Holds the cells in a list in the order added, with a map from coordinates to list positions for
 * look-up, and keeps a second list of those around the camera. UpdateActiveCells rewrites that
 * second list in place and reports whether it differs from the last call.
 */
#include "engine/grass/SpatialPartition.h"

void SpatialPartition::AddCell(DetailCell& cell) {
    const auto [entry, isNew] = m_indices.try_emplace({cell.coordX, cell.coordZ}, m_cells.size());
    if (isNew)
        m_cells.emplace_back(&cell);
    else
        m_cells[entry->second] = &cell;
}

Ref<DetailCell> SpatialPartition::GetCell(int x, int z) const {
    const auto found = m_indices.find({x, z});
    return found == m_indices.end() ? nullptr : m_cells[found->second];
}

int SpatialPartition::DetailMapSize(int detailResolution) const {
    return number::Divide(detailResolution, cellsPerSide);
}

int SpatialPartition::HeightMapSize(int heightResolution) const {
    // Neighbouring cells share their border samples: 513 samples over 4 cells give 512 / 4 + 1 =
    // 129 each.
    return number::WrappingAdd(number::Divide(number::WrappingSubtract(heightResolution, 1), cellsPerSide), 1);
}

bool SpatialPartition::UpdateActiveCells(Vector3 cameraPosition) {
    bool changed = false;
    size_t count = 0;
    for (const Ref<DetailCell>& cell : m_cells) {
        if (!cell->cellBounds.Contains(cameraPosition))
            continue;
        if (count == m_activeCells.size())
            m_activeCells.emplace_back();
        if (Ref<DetailCell>& slot = m_activeCells[count++]; slot != cell) {
            slot = cell;
            changed = true;
        }
    }
    // Catches a shorter list whose start is unchanged, such as A, B becoming A.
    changed = changed || count != m_activeCells.size();
    m_activeCells.resize(count);
    return changed;
}

void SpatialPartition::ReleaseBuffers() {
    for (const Ref<DetailCell>& cell : m_cells)
        cell->ReleaseBuffers();
}
