#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/scene/SceneObject.h"

/// How many vertices one combined mesh may index: 65535 with `UInt16`.
enum class MeshIndexFormat { UInt16 = 0, UInt32 = 1 };

/// Turns terrain details into meshes.
class TerrainToMesh {
public:
    /// The most quads of a grass mesh.
    static constexpr int MaxSides = 16;

    /// A tuft of `sides` upright quads (1 to `MaxSides`) crossing at even angles around the y axis, 1 wide and 1 high,
    /// its foot at the origin, every vertex white. Throws `RangeError` for another count.
    static Ref<Mesh> CreateGrassMesh(int sides);

    /// Bakes the meshes of the active mesh renderers below `parent` (not its own) into meshes in `parent`'s space,
    /// each as large as `indexFormat` lets it index, and destroys the objects that held them. Each vertex keeps its
    /// colour (white when its mesh has none). Every mesh, named `meshName`, goes into a new child of `parent` named
    /// `objectName` that draws it with `material`. Gives the meshes in order; none when there was nothing to combine.
    static List<Ref<Mesh>> CombineMeshes(SceneObject& parent, const Ref<Material>& material,
                                         const std::string& meshName, const std::string& objectName,
                                         MeshIndexFormat indexFormat);
};
