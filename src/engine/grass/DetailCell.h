#pragma once

#include <map>

#include "core/Collections.h"
#include "engine/graphics/ComputeBuffer.h"
#include "engine/math/Bounds.h"

/// A square of the grass area: its share of the heights and densities, and the instances generated from them.
/// Prototypes are named by their index.
class DetailCell final : public RefCounted {
public:
    DetailCell(int x, int z) : coordX(x), coordZ(z) {}
    /// A cell whose lowest corner is `corner`, active while the camera is within `reach` of its box.
    static Ref<DetailCell> Create(int x, int z, Vector3 corner, Vector3 size, float reach);

    READONLY int coordX;
    READONLY int coordZ;
    /// The cell is active while the camera is inside.
    Bounds cellBounds;
    Bounds cellInnerBounds;
    /// Its lowest corner.
    Vector3 instanceStartPosition;

    /// Samples and density cells along a side; 0 until it is filled.
    PROPERTY int heightMapSize() const { return m_heightMapSize; }
    PROPERTY int detailMapSize() const { return m_detailMapSize; }
    /// Row after row along z.
    PROPERTY const std::vector<float>& heights() const { return m_heights; }
    const std::vector<int>& GetDensities(int prototype) const;
    /// 0 for a prototype that it has no densities of.
    int GetInstanceCount(int prototype) const;

    /// Copies the cell's block out of grids that are indexed [z, x]; neighbours share their border heights. Absent
    /// heights are 0. Throws `RangeError`, and changes nothing, for a block that lies outside its grid and for counts
    /// that are negative or too many.
    void Fill(const Array2D<float>& allHeights, int heightSize, const List<Array2D<int>>& allDensities, int detailSize);

    Ref<ComputeBuffer> GetInstanceBuffer(int prototype) const;
    void SetInstanceBuffer(int prototype, const Ref<ComputeBuffer>& instances);
    void ReleaseBuffers();

    /// Moves the cell and its instances, but not `cellInnerBounds`.
    void Offset(Vector3 offset);

private:
    int m_heightMapSize = 0;
    int m_detailMapSize = 0;
    std::vector<float> m_heights;
    std::vector<std::vector<int>> m_densities;
    std::vector<int> m_counts;
    std::map<int, Ref<ComputeBuffer>> m_instances;
};
