#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"

namespace navigation {

/// A point on one of the added meshes.
struct Location {
    struct Added* mesh = nullptr;
    dtPolyRef polygon = 0;
    Vector3 point;
};

/// One added set of data: its own Detour mesh and query.
struct Added {
    int id = 0;
    Bytes data;
    dtNavMesh mesh;
    dtNavMeshQuery query;
};

/// The added meshes, in the order they were added.
class World {
public:
    static World& Get();

    int Add(const Bytes& data);
    bool Remove(int id);
    void Clear() { m_meshes.clear(); }
    bool Contains(int id) const;

    /// The polygon nearest to `point` within the box of those half sizes, over every mesh.
    std::optional<Location> Nearest(Vector3 point, Vector3 halfExtents, const dtQueryFilter& filter);

    /// The path between two located points, which lie on the same mesh.
    void FindPath(const Location& from, Vector3 target, const Location& to, const dtQueryFilter& filter,
                  NavMeshPath& path);
    /// Moves along the surface from `from` towards `target`, and gives where it stopped.
    Location MoveAlong(const Location& from, Vector3 target, const dtQueryFilter& filter);
    bool Raycast(const Location& from, Vector3 target, const dtQueryFilter& filter, NavMeshHit& hit);

    /// Whether the polygon still exists.
    bool IsValid(const Location& location) const;

    /// The bit of the polygon's area.
    static int MaskOf(const Added& mesh, dtPolyRef polygon);
    static Vector3 NormalOf(const Added& mesh, dtPolyRef polygon);

private:
    std::vector<std::unique_ptr<Added>> m_meshes;
    int m_nextId = 1;
    std::vector<dtPolyRef> m_polygons;
    std::vector<float> m_straight;
    std::vector<unsigned char> m_straightFlags;
};

/// Lets polygons with a bit of `areaMask` through.
dtQueryFilter FilterOf(int areaMask);
/// Rejects non-finite points, and keeps a box inside what Detour can quantise.
bool IsUsable(Vector3 point);
Vector3 ClampExtents(Vector3 halfExtents);

inline const float* Floats(const Vector3& v) {
    return &v.x;
}

/// Checks that a tile's counts fit the bytes that hold it, before Detour reads them.
bool IsWholeTile(ByteView data);

} // namespace navigation
