#pragma once

#include "core/Delegate.h"
#include "engine/graphics/Material.h"
#include "engine/scene/Behaviour.h"

/// The settings that every patch of one ocean has a copy of.
struct PatchData {
    /// The radius of a level: (level, total levels, size) to metres.
    Delegate<float(int, int, float)> lodFunc;
    /// Edge of a root patch in metres.
    float size = 0.0f;
    float morphRatio = 0.0f;
    float safeBand = 0.0f;
    int detailedLodLevel = 0;
    int totalLodLevels = 0;
    int gridSize = 0;
    Ref<Material> material;
    Ref<Material> simpleMaterial;
};

/// A node of the ocean's quadtree: it splits in four near the viewpoint, and is a flat grid elsewhere.
class OceanPatch : public Behaviour {
public:
    /// Absent for a leaf.
    NOT_SERIALIZED Array<Ref<OceanPatch>> children = nullptr;
    NOT_SERIALIZED PatchData data;
    /// 0 is the finest level.
    int lod = 0;

    static Ref<OceanPatch> createInstance(Vector3 position, const Ref<Transform>& parent = nullptr);

    /// Throws `RangeError`, before it builds anything, when `data` or `lod` is out of range.
    void BuildLodMeshes(Vector3 camPos);
    void GenerateMesh(Vector3 camPos);
    /// Whether the viewpoint is within the level's radius of one of this patch's corners.
    bool IntersectLodLevel(int lodLevel, Vector3 camPos) const;

private:
    void createChildren();
    /// Always counts from `data.totalLodLevels`.
    float getPatchSize(float size, int lodLevel, int totalLevels) const;
    float getMorphFactor(Vector3 origPos, Vector3 camPos) const;
    Vector3 vertexMorph(int x, int z, float deltaSize, float morphFactor, Vector3 orig) const;
    float distanceSqr(Vector3 a, Vector3 b) const;
};

namespace ocean {

/// Throws `RangeError` when the tree or the meshes of a patch at `lod` would be malformed or too large.
void ValidatePatch(const PatchData& data, int lod);

/// Edge of a patch of that level.
float LevelSize(float rootSize, int lodLevel, int totalLevels);

} // namespace ocean
