/*
 * Measures the angle between two rotations, tests points against polygons on the x/z plane, and
 * builds meshes shaped like a slice of a cylinder. The mesh builder first normalises the angle and
 * derives the segment count, then makes vertices and triangle indices from that same count; the
 * two helpers must agree on the vertex order.
 */
#include "host/engineutil/engine/EngineUtil.h"

#include "core/Log.h"
#include "engine/graphics/Mesh.h"

namespace {

constexpr int kMaxSegments = 1 << 20;

/// Two rings, the bottom one first: the centre, then the rim from `angle` down to 0.
std::vector<Vector3> SectorVertices(float angle, int segments, float radius, float bottom, float top) {
    const float radians = angle * Mathf::Deg2Rad;
    const float step = radians / static_cast<float>(segments);
    std::vector<Vector3> vertices;
    for (const float y : {bottom, top}) {
        vertices.emplace_back(0.0f, y, 0.0f);
        for (int k = 0; k <= segments; ++k) {
            const float theta = radians - step * static_cast<float>(k);
            vertices.emplace_back(Mathf::Cos(theta) * radius, y, Mathf::Sin(theta) * radius);
        }
    }
    return vertices;
}

// Index 0 is the bottom centre and 1 to segments + 1 its rim; `top` is the top centre, followed by
// its rim. With 3 segments `top` is 5 and the last vertex is 2 * top - 1 = 9.
std::vector<int> SectorTriangles(int segments, bool withEndFaces) {
    const int top = segments + 2;
    std::vector<int> indices;
    const auto add = [&](std::initializer_list<int> corners) { indices.insert(indices.end(), corners); };
    for (int j = 2; j <= segments + 1; ++j)
        add({0, j, j - 1});
    for (int j = 0; j < segments; ++j)
        add({top, top + 1 + j, top + 2 + j});
    for (int j = 0; j < segments; ++j)
        add({j + 1, j + 2, top + 1 + j, top + 1 + j, j + 2, top + 2 + j});
    // Closes the two flat cuts from the axis to the rim, at the first and last rim vertices. A
    // full circle has no such cuts.
    if (withEndFaces)
        add({0, 1, top, top, 1, top + 1, 0, top, 2 * top - 1, 2 * top - 1, top - 1, 0});
    return indices;
}

} // namespace

float EngineUtil::GetDeltaAngle(Transform& sourceTrans, Transform& targetTrans) {
    return Quaternion::Angle(sourceTrans.rotation(), targetTrans.rotation());
}

bool EngineUtil::IsPointInsidePolygon(Vector3 point, const List<Vector3>& v) {
    // A vertex level with the point belongs to one of its edges only. Counting it both ways, as if the point lay
    // just above and just below, keeps both the upper and the lower border inside.
    bool insideAbove = false;
    bool insideBelow = false;
    const std::vector<Vector3>& corners = v.items();
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector3 from = corners[i];
        const Vector3 to = corners[(i + 1) % corners.size()];
        // Level edges are skipped, which also avoids dividing by zero; other edges count only
        // where they pass the point at greater x. The y values play no part.
        if (from.z == to.z || !(point.x < from.x + (point.z - from.z) * (to.x - from.x) / (to.z - from.z)))
            continue;
        // For the square (0,0), (2,0), (2,2), (0,2) and the point (1,0), the edge at x = 2 flips
        // `insideAbove` alone, so this border point is inside.
        insideAbove ^= (from.z > point.z) != (to.z > point.z);
        insideBelow ^= (from.z < point.z) != (to.z < point.z);
    }
    return insideAbove || insideBelow;
}

Ref<Mesh> EngineUtil::GenerateQuadrant(float sectorAngle, float radius, float height, float heightPivot,
                                       int segmentInRound) {
    // Written as a negation so that NaN is refused along with zero and negative angles.
    if (!(sectorAngle > 0.0f)) {
        logging::Warning("小于等于0度的形状不存在");
        return nullptr;
    }
    // 450 becomes 90, while 360 and 720 leave 0 and are turned back into a full circle.
    const float wrapped = std::fmod(sectorAngle, 360.0f);
    const float angle = wrapped == 0.0f ? 360.0f : wrapped;
    // 90 degrees at 12 segments per round gives 3, the fewest accepted; at 8 it gives 2 and no
    // mesh.
    const int segments = Mathf::CeilToInt(angle / 360.0f * static_cast<float>(segmentInRound));
    if (segments < 3) {
        logging::Warning("圆密度实在太小，导致分块不足3个，无法组成一个实体");
        return nullptr;
    }
    number::CheckedCount({segments}, kMaxSegments, "the sector's segments");
    const auto mesh = New<Mesh>();
    // The pivot is the share of the height below y = 0: height 2 with pivot 0.5 spans -1 to 1,
    // with pivot 0 it spans 0 to 2.
    mesh->set_vertices(SectorVertices(angle, segments, radius, -height * heightPivot, (1.0f - heightPivot) * height));
    mesh->set_triangles(SectorTriangles(segments, angle < 360.0f));
    return mesh;
}
