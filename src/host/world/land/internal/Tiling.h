#pragma once

#include "engine/scene/Transform.h"

class Texture2D;

/// What the land, the decoration ring and the older land map have in common.
namespace tiling {

/// Blocks are this many tiles or cells wide.
inline constexpr int kBlock = 3;

/// `index` modulo the block's width, never negative.
constexpr int Wrap(int64_t index) {
    const auto remainder = static_cast<int>(index % kBlock);
    return remainder < 0 ? remainder + kBlock : remainder;
}

/// A copy of `original` under `parent`, with the same local placement. Throws `ArgumentError` when `original` holds
/// `parent`, because such a copy would go on to copy itself.
Ref<SceneObject> CopyUnder(SceneObject& original, Transform& parent);
/// `first`, which stays where it is in the hierarchy, then copies of it under `parent`: `count` objects in all, and
/// never fewer than `first`.
std::vector<Ref<SceneObject>> Repeat(SceneObject& first, Transform& parent, size_t count);

/// The value of "_CenterParam".
Vector4 CenterParam(Vector3 center, float heightRange);
void PublishCenterParam(Vector4 param);
/// Sets "_HeightMapNormal".
void PublishHeightMap(const Ref<Texture2D>& heightMap);

} // namespace tiling
