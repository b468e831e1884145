#pragma once

#include "engine/scene/Component.h"

class SceneObject;

/// How `morvane-pack` turns a scene's marked meshes into navigation data. Lengths are in metres.
struct NavMeshBuildSettings {
    /// The agents that walk the mesh: it keeps this far from walls.
    float agentRadius = 0.5f;
    /// Where less room is left above the ground, nobody walks.
    float agentHeight = 2.0f;
    /// Degrees; steeper ground is not walkable.
    float agentSlope = 45.0f;
    /// Steps up to this height are walked over.
    float agentClimb = 0.4f;
    /// The size of a voxel across and up: smaller follows the ground more closely and takes longer.
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    /// Square metres: smaller islands are dropped.
    float minRegionArea = 2.0f;
    /// Square metres: smaller regions join their neighbours.
    float mergeRegionArea = 20.0f;
    /// The longest edge of the outline; 0 for no limit.
    float maxEdgeLength = 12.0f;
    /// How far an outline may stray from the voxels, in cells.
    float maxEdgeError = 1.3f;
    /// In cells: how often the ground's height is sampled inside a polygon, and how far it may stray; 0 for none.
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
};

/// Marks the mesh of its object's `MeshFilter` as ground or obstacle for the navigation data that the packer bakes
/// for the scene.
class NavMeshSource final : public Component {
public:
    /// 0 to 15; 1 is not walkable, so the mesh only blocks.
    int area = 0;
};

/// The bake's settings for the scene that holds it; the first one found counts.
class NavMeshBakeSettings final : public Component {
public:
    NavMeshBuildSettings settings;
};

namespace navigation {

/// Triangles in world space, with an area for each.
struct BakeInput {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<uint8_t> areas;
};

/// The marked meshes and the settings of a scene's objects. False when nothing is marked.
bool CollectScene(const std::vector<Ref<SceneObject>>& roots, BakeInput& input, NavMeshBuildSettings& settings);

/// Navigation data for one tile that covers all the triangles. Throws `Error` for settings out of range, for a
/// mesh too big for one tile, and when nothing is walkable.
Bytes Bake(const BakeInput& input, const NavMeshBuildSettings& settings);

} // namespace navigation
