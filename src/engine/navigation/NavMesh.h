#pragma once

#include "core/Collections.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

namespace navigation {
class World;
}

/// How far a path reaches: to the target, to the point of the mesh nearest to it, or nowhere.
enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

/// The corners of a path on the navigation mesh, from its start to its end. A new one is invalid and has none.
class NavMeshPath final : public RefCounted {
public:
    PROPERTY NavMeshPathStatus status() const { return m_status; }
    /// A copy.
    PROPERTY Array<Vector3> corners() const { return Array<Vector3>(m_corners); }

    /// Copies the leading corners into `results`, as many as fit, and gives how many it wrote.
    int GetCornersNonAlloc(const Array<Vector3>& results) const;
    /// Leaves no corners and the status invalid.
    void ClearCorners();

private:
    friend class NavMesh;
    friend class NavMeshAgent;
    friend class navigation::World;

    std::vector<Vector3> m_corners;
    NavMeshPathStatus m_status = NavMeshPathStatus::PathInvalid;
};

/// What a query found on the navigation mesh. `mask` has the bit of the polygon's area.
struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0.0f;
    int mask = 0;
    bool hit = false;
};

/// Baked navigation data, as `morvane-pack` writes it into a ".navmesh" file beside its scene.
class NavMeshData final : public Object {
public:
    /// Throws `FormatError` when the bytes are not whole navigation data.
    explicit NavMeshData(ByteView bytes = {});

    /// The box that the polygons fill.
    PROPERTY Vector3 boundsMin() const { return m_boundsMin; }
    PROPERTY Vector3 boundsMax() const { return m_boundsMax; }
    PROPERTY int polygonCount() const { return m_polygonCount; }

    NATIVE_ONLY const Bytes& bytes() const { return m_bytes; }

protected:
    void OnDestroying() override;
    Ref<Object> CloneAsset() const override;

private:
    Bytes m_bytes;
    Vector3 m_boundsMin;
    Vector3 m_boundsMax;
    int m_polygonCount = 0;
};

/// One set of navigation data that was added, by which it is removed again.
struct NavMeshDataInstance {
    int id = 0;

    /// While its data is on the navigation mesh.
    PROPERTY bool valid() const;
    void Remove() const;
};

/// The navigation mesh: all the navigation data that was added, queried as one. Areas are 0 to 15, and an area
/// mask has bit n for area n; area 1 is not walkable when baking. Main thread only.
class NavMesh {
public:
    NavMesh() = delete;

    static constexpr int AllAreas = -1;
    /// How far from a point its polygon is looked for when a path or a ray starts or ends there, in metres: across,
    /// and up or down.
    static constexpr float SnapDistance = 2.0f;
    static constexpr float SnapHeight = 4.0f;

    /// Puts the data on the navigation mesh; a second copy of the same data is another instance.
    static NavMeshDataInstance AddNavMeshData(NavMeshData& navMeshData);
    /// Nothing happens for an instance that is not valid.
    static void RemoveNavMeshData(NavMeshDataInstance handle);
    static void RemoveAllNavMeshData();

    /// False, with an invalid path, when either end is off the mesh. A target that cannot be reached gives a partial
    /// path to the reachable point nearest to it.
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path);
    /// The nearest point of the mesh within `maxDistance`.
    static bool SamplePosition(Vector3 sourcePosition, Out<NavMeshHit> hit, float maxDistance, int areaMask);
    /// Walks the straight line along the surface: true when an edge stops it, with the point where it stopped; false
    /// with the target's point when it gets there. A start off the mesh is blocked where it stands.
    static bool Raycast(Vector3 sourcePosition, Vector3 targetPosition, Out<NavMeshHit> hit, int areaMask);
    /// The point of the mesh's outer edge nearest to the point's polygon, with the edge's normal.
    static bool FindClosestEdge(Vector3 sourcePosition, Out<NavMeshHit> hit, int areaMask);
};
