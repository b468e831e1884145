#pragma once

#include "engine/grass/DetailCell.h"

/// The cells of a grass area, and which of them the camera is near.
class SpatialPartition final : public RefCounted {
public:
    int cellsPerSide = 1;

    /// In the order added.
    PROPERTY const std::vector<Ref<DetailCell>>& cells() const { return m_cells; }
    PROPERTY const std::vector<Ref<DetailCell>>& activeCells() const { return m_activeCells; }

    /// Replaces a cell with the same coordinates.
    void AddCell(DetailCell& cell);
    Ref<DetailCell> GetCell(int x, int z) const;

    /// A cell's share of a whole density or height grid, along a side.
    int DetailMapSize(int detailResolution) const;
    int HeightMapSize(int heightResolution) const;

    /// Makes the cells active whose bounds hold the position; true when that changes the list.
    bool UpdateActiveCells(Vector3 cameraPosition);
    void DeactivateAll() { m_activeCells.clear(); }
    void ReleaseBuffers();

private:
    std::vector<Ref<DetailCell>> m_cells;
    std::vector<Ref<DetailCell>> m_activeCells;
    /// Into `m_cells`.
    std::map<std::pair<int, int>, size_t> m_indices;
};
