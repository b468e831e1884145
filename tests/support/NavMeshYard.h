#pragma once

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/Primitives.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBake.h"
#include "engine/scene/SceneObject.h"

namespace test {

/// The area of the yard's mud strip.
inline constexpr int kMudArea = 3;

inline Ref<SceneObject> MarkedForNavigation(PrimitiveType shape, Vector3 position, Vector3 scale, int area = 0) {
    const Ref<SceneObject> object = New<SceneObject>("marked");
    object->AddComponent<MeshFilter>()->sharedMesh = Primitives::GetMesh(shape);
    object->AddComponent<NavMeshSource>()->area = area;
    object->transform().set_position(position);
    object->transform().set_localScale(scale);
    return object;
}

/// A floor of 20 x 20 round the origin with a wall across z = 0 from x = -10 to x = 4, and a far island round
/// (40, 0, 0). The mud strip, of its own area, runs across the floor at z = -6.
inline Ref<NavMeshData> BakeYard(bool withMud = false) {
    std::vector<Ref<SceneObject>> roots{
        MarkedForNavigation(PrimitiveType::Plane, {0, 0, 0}, {2, 1, 2}),
        MarkedForNavigation(PrimitiveType::Cube, {-3, 1, 0}, {14, 2, 1}, 1),
        MarkedForNavigation(PrimitiveType::Plane, {40, 0, 0}, {0.5f, 1, 0.5f}),
    };
    if (withMud)
        roots.push_back(MarkedForNavigation(PrimitiveType::Plane, {0, 0.05f, -6}, {2, 1, 0.2f}, kMudArea));
    navigation::BakeInput input;
    NavMeshBuildSettings settings;
    navigation::CollectScene(roots, input, settings);
    for (const Ref<SceneObject>& root : roots)
        Object::DestroyImmediate(root);
    return New<NavMeshData>(navigation::Bake(input, settings));
}

} // namespace test
