#include "engine/physics/internal/Narrowphase.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>
#include <unordered_set>

namespace physics {
namespace {

/// Metres within which two surfaces touch.
constexpr btScalar kTouching = 1e-6;
/// The cosine below which a move runs along a surface instead of into it.
constexpr btScalar kParallel = 1e-5;
constexpr int kMaxAdvances = 64;
constexpr btScalar kMostStretches = 64;
/// Metres between two cores below which their nearest points give no reliable direction.
constexpr btScalar kNearGap = 1e-4;

/// The nearest points of two cores: the shapes without their margins.
struct Separation {
    btVector3 onFirst;
    btVector3 onSecond;
    btScalar distance;

    /// Toward the first.
    btVector3 normal() const { return (onFirst - onSecond) / distance; }
};

/// Nothing when the cores meet.
std::optional<Separation> Separate(const btConvexShape& first, const btTransform& firstPose,
                                   const btConvexShape& second, const btTransform& secondPose) {
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = (secondPose.getOrigin() - firstPose.getOrigin()) * firstPose.getBasis();
    if (!btGjkEpaSolver2::Distance(&first, firstPose, &second, secondPose, guess, result) ||
        result.distance < kTouching)
        return std::nullopt;
    return Separation{result.witnesses[0], result.witnesses[1], result.distance};
}

const btConvexShape& AsConvex(const PlacedShape& placed) {
    return static_cast<const btConvexShape&>(*placed.shape);
}

/// Each triangle once, however often the mesh reports it.
template <class Visit>
class TriangleVisitor final : public btTriangleCallback {
public:
    explicit TriangleVisitor(Visit& visit) : m_visit(visit) {}

    void processTriangle(btVector3* corners, int, int index) override {
        if (!m_seen.insert(index).second)
            return;
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        triangle.setMargin(0);
        m_visit(triangle);
    }

private:
    Visit& m_visit;
    std::unordered_set<int> m_seen;
};

/// Visits a convex target itself, or those triangles of a mesh that `shape` may meet on its way. The way is taken in
/// pieces, each the box of the shape over a stretch of it, so that a long cast looks at few triangles off its line.
/// (The mesh's own box cast is not used: it passes over triangles that a cast along an edge between two meets.)
template <class Visit>
void ForEachPiece(const PlacedShape& target, const btConvexShape& shape, const btTransform& start,
                  const btVector3& motion, btScalar skin, Visit visit) {
    if (target.shape->isConvex()) {
        visit(AsConvex(target));
        return;
    }
    const btTransform local = target.pose.inverseTimes(start);
    btVector3 low, high;
    shape.getAabb(local, low, high);
    const btVector3 padding = btVector3(1, 1, 1) * (skin + kTouching);
    low -= padding;
    high += padding;

    auto& mesh = static_cast<btBvhTriangleMeshShape&>(*target.shape);
    TriangleVisitor visitor(visit);
    const btVector3 way = motion * target.pose.getBasis();
    const btScalar length = way.length();
    const btVector3 size = high - low;
    const btScalar stretch = btMax(size[size.maxAxis()], length / kMostStretches);
    const int stretches = length > 0 ? static_cast<int>(btMin(std::ceil(length / stretch), kMostStretches)) : 1;
    for (int piece = 0; piece < stretches; ++piece) {
        const btVector3 from = way * (btScalar(piece) / stretches);
        const btVector3 to = way * (btScalar(piece + 1) / stretches);
        btVector3 stretchLow = low + from, stretchHigh = high + from;
        stretchLow.setMin(low + to);
        stretchHigh.setMax(high + to);
        mesh.processAllTriangles(&visitor, stretchLow, stretchHigh);
    }
}

bool SphereOverlapsBox(const PlacedShape& sphere, const PlacedShape& box) {
    const btVector3 extents = static_cast<const btBoxShape&>(*box.shape).getHalfExtentsWithoutMargin();
    btVector3 outside = box.pose.invXform(sphere.pose.getOrigin()).absolute() - extents;
    outside.setMax({0, 0, 0});
    return outside.length() <= sphere.shape->getMargin();
}

/// Where a sweep that has come `travelled` far touches `target`. The cores of a thin shape, a ray's above all, meet
/// there, and their nearest points no longer tell which way the surface faces; a hair's breadth back along the way
/// they still do. Nothing when the sweep is no further back than that.
std::optional<Impact> ContactAt(const Sweep& sweep, btScalar travelled, btScalar approach, const btConvexShape& target,
                                const btTransform& targetPose) {
    const btScalar back = btMin(travelled, kNearGap / btMax(approach, btScalar(0.1)));
    if (back <= 0)
        return std::nullopt;
    btTransform pose = sweep.start;
    pose.setOrigin(sweep.start.getOrigin() + sweep.direction * (travelled - back));
    const std::optional<Separation> apart = Separate(sweep.shape, pose, target, targetPose);
    if (!apart)
        return std::nullopt;
    const btVector3 normal = apart->normal();
    return Impact{travelled, apart->onSecond + normal * target.getMargin(), normal};
}

/// Advances to the plane that separates the two, again and again; a convex target is never passed.
std::optional<Impact> Advance(const Sweep& sweep, const btConvexShape& target, const btTransform& targetPose) {
    const btScalar radius = sweep.shape.getMargin() + sweep.skin;
    btTransform pose = sweep.start;
    std::optional<Impact> impact;
    btScalar travelled = 0;
    btScalar approach = 1;
    for (int advance = 0; advance < kMaxAdvances; ++advance) {
        const std::optional<Separation> apart = Separate(sweep.shape, pose, target, targetPose);
        if (!apart || apart->distance < kNearGap) {
            if (const std::optional<Impact> contact = ContactAt(sweep, travelled, approach, target, targetPose))
                return contact;
        }
        if (!apart)
            return impact;
        const btVector3 normal = apart->normal();
        const btScalar gap = apart->distance - radius - target.getMargin();
        approach = -normal.dot(sweep.direction);
        if (approach < kParallel || (advance == 0 && gap < 0 && !sweep.blockedAtStart))
            return std::nullopt;
        if (gap <= kTouching)
            return Impact{travelled, apart->onSecond + normal * target.getMargin(), normal};

        const btScalar step = gap / approach;
        travelled += step;
        if (travelled > sweep.length + kTouching)
            return std::nullopt;
        pose.setOrigin(sweep.start.getOrigin() + sweep.direction * travelled);
        impact = Impact{travelled, apart->onFirst + sweep.direction * step - normal * radius, normal};
    }
    return std::nullopt;
}

} // namespace

bool Overlap(const PlacedShape& first, const PlacedShape& second) {
    const int firstType = first.shape->getShapeType();
    const int secondType = second.shape->getShapeType();
    if (firstType == SPHERE_SHAPE_PROXYTYPE && secondType == SPHERE_SHAPE_PROXYTYPE)
        return first.pose.getOrigin().distance(second.pose.getOrigin()) <=
               first.shape->getMargin() + second.shape->getMargin();
    if (firstType == SPHERE_SHAPE_PROXYTYPE && secondType == BOX_SHAPE_PROXYTYPE)
        return SphereOverlapsBox(first, second);
    if (firstType == BOX_SHAPE_PROXYTYPE && secondType == SPHERE_SHAPE_PROXYTYPE)
        return SphereOverlapsBox(second, first);
    if (!first.shape->isConvex())
        return second.shape->isConvex() && Overlap(second, first);

    bool overlap = false;
    const btConvexShape& shape = AsConvex(first);
    ForEachPiece(second, shape, first.pose, {0, 0, 0}, 0, [&](const btConvexShape& piece) {
        if (overlap)
            return;
        const std::optional<Separation> apart = Separate(shape, first.pose, piece, second.pose);
        overlap = !apart || apart->distance <= shape.getMargin() + piece.getMargin();
    });
    return overlap;
}

std::optional<Impact> FirstImpact(const Sweep& sweep, const PlacedShape& target) {
    // A cast that lands on an edge between two triangles touches both, the first on its edge: the normal is the face's.
    const auto onFace = [&](const btConvexShape& piece, const Impact& impact) {
        if (piece.getShapeType() != TRIANGLE_SHAPE_PROXYTYPE)
            return true;
        btVector3 face;
        static_cast<const btTriangleShape&>(piece).calcNormal(face);
        return btFabs((target.pose.getBasis() * face).dot(impact.normal)) > 1 - kParallel;
    };
    std::optional<Impact> first;
    bool firstOnFace = false;
    ForEachPiece(target, sweep.shape, sweep.start, sweep.direction * sweep.length, sweep.skin,
                 [&](const btConvexShape& piece) {
                     const std::optional<Impact> impact = Advance(sweep, piece, target.pose);
                     if (!impact)
                         return;
                     const bool face = onFace(piece, *impact);
                     const bool tied = first && btFabs(impact->distance - first->distance) <= kTouching;
                     if (!first || (tied ? face && !firstOnFace : impact->distance < first->distance)) {
                         first = impact;
                         firstOnFace = face;
                     }
                 });
    return first;
}

btVector3 WayOut(const btConvexShape& shape, const btTransform& pose, const PlacedShape& obstacle) {
    btTransform moved = pose;
    ForEachPiece(obstacle, shape, pose, {0, 0, 0}, 0, [&](const btConvexShape& piece) {
        btGjkEpaSolver2::sResults deep;
        if (const std::optional<Separation> apart = Separate(shape, moved, piece, obstacle.pose)) {
            const btScalar depth = shape.getMargin() + piece.getMargin() - apart->distance;
            moved.getOrigin() += apart->normal() * btMax<btScalar>(depth, 0);
        } else if (btGjkEpaSolver2::Penetration(&shape, moved, &piece, obstacle.pose, {0, 1, 0}, deep)) {
            moved.getOrigin() += deep.witnesses[1] - deep.witnesses[0];
        }
    });
    return moved.getOrigin() - pose.getOrigin();
}

} // namespace physics
