/*
 * Copies a template object until there are enough to fill a block, and hands the land's centre and
 * height map to the shaders as global values.
 */
#include "host/world/land/internal/Tiling.h"

#include "core/Format.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "host/world/land/Land.h"

namespace tiling {
namespace {

const int CenterParamID = Shader::PropertyToID("_CenterParam");
const int HeightMapNormal = Shader::PropertyToID("_HeightMapNormal");

} // namespace

Ref<SceneObject> CopyUnder(SceneObject& original, Transform& parent) {
    if (parent.IsChildOf(original.transform()))
        throw ArgumentError(
            text::Format("the template \"{0}\" must not hold the land that repeats it", original.name()));
    return InstantiateAs(original, Ref<Transform>(&parent), false);
}

// Each copy is made from `first`, not from the copy before it. A `count` of 0 or 1 copies nothing,
// so the check in CopyUnder is not reached.
std::vector<Ref<SceneObject>> Repeat(SceneObject& first, Transform& parent, size_t count) {
    std::vector<Ref<SceneObject>> objects = {&first};
    while (objects.size() < count)
        objects.push_back(CopyUnder(first, parent));
    return objects;
}

// The centre's height is dropped, and its slot carries the tile width instead.
Vector4 CenterParam(Vector3 center, float heightRange) {
    return {center.x, Land::landWidth, center.z, heightRange};
}

void PublishCenterParam(Vector4 param) {
    Shader::SetGlobalVector(CenterParamID, param);
}

void PublishHeightMap(const Ref<Texture2D>& heightMap) {
    Shader::SetGlobalTexture(HeightMapNormal, heightMap);
}

} // namespace tiling
