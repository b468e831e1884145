/*
 * Grows a quadtree of square patches around a viewpoint and gives each leaf a flat grid mesh.
 * `BuildLodMeshes` checks the settings, measures the whole tree with `TreeSize` and then walks
 * down it: a patch either splits through `createChildren`, which hands its settings on, or ends in
 * `GenerateMesh`. The radii from `lodFunc` drive both the splitting and the morphing of vertices,
 * so a change to them moves both. The nested calls share the static counters of `PatchBudget`.
 */
#include "host/world/ocean/OceanPatch.h"

#include <array>
#include <vector>

#include "core/Format.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"

namespace {

constexpr int kMaxLevels = 16;
constexpr int kMaxGridSize = 256;
constexpr float kMaxSize = 1e6f;
/// The ocean's own radii make fewer than 200 patches; a script's could split every patch of every level.
constexpr size_t kMaxPatches = 4096;

// Directions from a patch's centre: scaled by half the edge they reach its corners, scaled by a
// quarter the centres of its four children.
constexpr std::array<Vector3, 4> kCorners = {{{-1, 0, 1}, {1, 0, 1}, {-1, 0, -1}, {1, 0, -1}}};

float Radius(const PatchData& data, int level) {
    return data.lodFunc(level, data.totalLodLevels, data.size);
}

/// What `IntersectLodLevel` tells of a patch that is not built yet.
bool Reaches(Vector3 centre, float half, double radius, Vector3 camPos) {
    const double threshold = radius * radius + 0.000001;
    return std::ranges::any_of(
        kCorners, [&](Vector3 corner) { return (centre + corner * half - camPos).sqrMagnitude() < threshold; });
}

/// How many patches the tree of a patch of level `lod` at `centre` would hold, counted no further than past `limit`.
/// `radii` holds the radius of each level up to `lod`.
size_t TreeSize(const PatchData& data, const std::vector<double>& radii, int lod, Vector3 centre, Vector3 camPos,
                size_t limit) {
    const float edge = ocean::LevelSize(data.size, lod, data.totalLodLevels);
    if (lod == 0 || !Reaches(centre, edge / 2.0f, radii[lod], camPos) ||
        !Reaches(centre, edge / 2.0f, radii[lod - 1], camPos))
        return 1;
    // The patch itself counts too: a tree that splits fully over 5 levels holds 1 + 4 + 16 + 64 +
    // 256 + 1024 = 1365 patches, and over 6 levels 5461.
    size_t count = 1;
    for (const Vector3 corner : kCorners) {
        // Keeps the unsigned `limit - count` below from wrapping. The result is therefore at most
        // `limit + 1`, which is enough to show that the limit is passed.
        if (count > limit)
            break;
        count += TreeSize(data, radii, lod - 1, centre + corner * (edge / 4.0f), camPos, limit - count);
    }
    return count;
}

// The radius of the next finer level must be reached too, since the children would be of that
// level. `TreeSize` makes the same test; the two must agree, or the measured count is wrong.
bool ShouldSplit(const OceanPatch& patch, Vector3 camPos) {
    return patch.lod != 0 && patch.IntersectLodLevel(patch.lod, camPos) &&
           patch.IntersectLodLevel(number::WrappingSubtract(patch.lod, 1), camPos);
}

/// Counts the patches of one tree while its outermost `BuildLodMeshes` runs.
class PatchBudget {
public:
    /// Whether no tree is being built.
    static bool Idle() { return s_depth == 0; }

    // `TreeSize` works with radii asked once per level, while `ShouldSplit` asks `lodFunc` again
    // at each patch. This count keeps the limit even if the answers differ.
    PatchBudget() {
        if (s_depth == 0)
            s_spent = 0;
        // Throws before `s_depth` rises: no destructor runs for an object whose constructor threw,
        // so the depth would never come down again.
        if (++s_spent > kMaxPatches)
            throw RangeError(text::Format("an ocean patch may split into at most {0} patches", kMaxPatches));
        ++s_depth;
    }
    ~PatchBudget() { --s_depth; }
    PatchBudget(const PatchBudget&) = delete;
    PatchBudget& operator=(const PatchBudget&) = delete;

private:
    static inline int s_depth = 0;
    static inline size_t s_spent = 0;
};

/// How much of the full material's detail a vertex shows.
float DetailWeight(int lod, int detailedLodLevel, float morphFactor) {
    // The last detailed level fades out as it morphs, so that it meets the coarser level's 0 at
    // full morph; a factor of 0.25 leaves 0.75.
    if (lod == detailedLodLevel)
        return 1.0f - morphFactor;
    return lod < detailedLodLevel ? 1.0f : 0.0f;
}

// Relies on `GenerateMesh` adding its vertices row by row. A single quad has `side` 2 and gives
// the triangles 0, 3, 1 and 0, 2, 3.
std::vector<int> GridTriangles(int quads) {
    const int side = quads + 1;
    std::vector<int> indices;
    indices.reserve(static_cast<size_t>(quads) * quads * 6);
    for (int row = 0; row < quads; ++row) {
        for (int column = 0; column < quads; ++column) {
            const int first = row * side + column;
            indices.insert(indices.end(), {first, first + side + 1, first + 1, first, first + side, first + side + 1});
        }
    }
    return indices;
}

} // namespace

void ocean::ValidatePatch(const PatchData& data, int lod) {
    number::CheckedCount({data.totalLodLevels}, kMaxLevels, "the ocean's number of levels");
    number::CheckedCount({lod}, kMaxLevels, "an ocean patch's level");
    if (data.gridSize < 1 || data.gridSize > kMaxGridSize)
        throw RangeError(
            text::Format("the ocean's gridSize must be from 1 to {0}, not {1}", kMaxGridSize, data.gridSize));
    // Negated as a whole so that NaN, which fails every comparison, is refused as well.
    if (!(data.size > 0.0f && data.size <= kMaxSize))
        throw RangeError(
            text::Format("the ocean's size must be above 0 and at most {0}, not {1}", kMaxSize, data.size));
    if (!std::isfinite(data.morphRatio) || !std::isfinite(data.safeBand))
        throw RangeError("the ocean's morphRatio and safeBand must be finite");
    if (!data.lodFunc)
        throw NullError("an ocean patch needs a lodFunc");
}

float ocean::LevelSize(float rootSize, int lodLevel, int totalLevels) {
    // The edge doubles with each level: a root size of 512 with 5 levels gives 16 at level 0 and
    // 512 at level 5. Subtracting in double avoids integer overflow.
    return std::ldexp(rootSize, number::SaturateCast<int>(static_cast<double>(lodLevel) - totalLevels));
}

Ref<OceanPatch> OceanPatch::createInstance(Vector3 position, const Ref<Transform>& parent) {
    Ref<OceanPatch> patch = New<SceneObject>("OceanPatchV2")->AddComponent<OceanPatch>();
    patch->transform().set_position(position);
    patch->transform().SetParent(parent);
    return patch;
}

void OceanPatch::BuildLodMeshes(Vector3 camPos) {
    ocean::ValidatePatch(data, lod);
    // Must be asked before `budget` exists, because that ends the idle state. Only the outermost
    // call measures; the calls for its children are already covered.
    if (PatchBudget::Idle()) {
        // The whole tree is measured before anything of it is built.
        std::vector<double> radii;
        for (int level = 0; level <= lod; ++level)
            radii.push_back(Radius(data, level));
        if (TreeSize(data, radii, lod, transform().position(), camPos, kMaxPatches) > kMaxPatches)
            throw RangeError(text::Format("an ocean patch may split into at most {0} patches", kMaxPatches));
    }
    const PatchBudget budget;
    if (!ShouldSplit(*this, camPos)) {
        GenerateMesh(camPos);
        return;
    }
    createChildren();
    for (const Ref<OceanPatch>& child : children)
        child->BuildLodMeshes(camPos);
}

// The distance includes the height, so a viewpoint high above the sea reaches fewer patches.
bool OceanPatch::IntersectLodLevel(int lodLevel, Vector3 camPos) const {
    const float half = getPatchSize(data.size, lod, data.totalLodLevels) / 2.0f;
    const Vector3 centre = transform().position();
    // In single precision the margin that lets a corner on the circle count would be lost.
    const double radius = Radius(data, lodLevel);
    const double threshold = radius * radius + 0.000001;
    return std::ranges::any_of(kCorners,
                               [&](Vector3 corner) { return distanceSqr(centre + corner * half, camPos) < threshold; });
}

void OceanPatch::createChildren() {
    const float quarter = getPatchSize(data.size, lod, data.totalLodLevels) / 4.0f;
    const Vector3 centre = transform().position();
    Array<Ref<OceanPatch>> created;
    for (const Vector3 corner : kCorners) {
        // A parent with an edge of 512 puts the centres 128 from its own along x and z, where four
        // edges of 256 tile it exactly.
        const Ref<OceanPatch> child = createInstance(centre + corner * quarter, &transform());
        child->lod = std::max(lod, 1) - 1;
        child->data = data;
        created.Add(child);
    }
    children = created;
}

void OceanPatch::GenerateMesh(Vector3 camPos) {
    ocean::ValidatePatch(data, lod);
    const int quads = data.gridSize;
    const float edge = getPatchSize(data.size, lod, data.totalLodLevels);
    const float finestEdge = getPatchSize(data.size, 0, data.totalLodLevels);
    const float deltaSize = edge / static_cast<float>(quads);
    const Vector3 centre = transform().position();

    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    for (int row = 0; row <= quads; ++row) {
        for (int column = 0; column <= quads; ++column) {
            const Vector3 orig(-edge / 2.0f + deltaSize * column, 0.0f, -edge / 2.0f + deltaSize * row);
            const float morphFactor = getMorphFactor(orig, camPos);
            vertices.push_back(vertexMorph(column, row, deltaSize, morphFactor, orig));
            const Vector3 world = centre + vertices.back();
            // Taken from the world position in units of the finest edge, so the coordinates run on
            // across patches of different levels: with an edge of 16, world x 40 gives 2.5.
            uvs.emplace_back(world.x / finestEdge, world.z / finestEdge);
            colors.emplace_back(DetailWeight(lod, data.detailedLodLevel, morphFactor), 0.0f, 0.0f, 1.0f);
        }
    }

    const Ref<Mesh> mesh = New<Mesh>();
    mesh->set_vertices(vertices);
    mesh->set_uv(uvs);
    mesh->set_colors(colors);
    mesh->set_triangles(GridTriangles(quads));
    // The band is added on both sides: an edge of 16 and a `safeBand` of 3 give bounds of 22 by 6
    // by 22.
    const float margin = 2.0f * data.safeBand;
    mesh->set_bounds({Vector3::zero, {edge + margin, margin, edge + margin}});
    // Building a patch again replaces its mesh and reuses its components.
    gameObject().GetOrAddComponent<MeshFilter>()->sharedMesh = mesh;
    gameObject().GetOrAddComponent<MeshRenderer>()->set_sharedMaterial(lod > data.detailedLodLevel ? data.simpleMaterial
                                                                                                   : data.material);
}

float OceanPatch::getPatchSize(float size, int lodLevel, int /*totalLevels*/) const {
    return ocean::LevelSize(size, lodLevel, data.totalLodLevels);
}

// 0 leaves a vertex in place and 1 moves it fully onto the coarser grid. With radii of 100 and 200
// and a `morphRatio` of 0.2 the band is 20 wide: 0 up to a distance of 180, 0.5 at 190 and 1 from
// 200 on. Level `totalLodLevels - 1` does not morph.
float OceanPatch::getMorphFactor(Vector3 origPos, Vector3 camPos) const {
    const int nextLod = number::WrappingAdd(lod, 1);
    if (nextLod == data.totalLodLevels)
        return 0.0f;
    const float next = Radius(data, nextLod);
    const float band = data.morphRatio * (next - Radius(data, lod));
    const float distance = Vector3::Distance(transform().position() + origPos, camPos);
    // Without a band, a vertex on the very radius would get 0 / 0.
    if (band == 0.0f)
        return distance >= next ? 1.0f : 0.0f;
    return Mathf::Clamp01((distance - (next - band)) / band);
}

Vector3 OceanPatch::vertexMorph(int x, int z, float deltaSize, float morphFactor, Vector3 orig) const {
    // Odd columns and rows slide toward the even one before them and lie on it at factor 1, which
    // doubles the spacing: with a `deltaSize` of 2, column 3 goes from 6 to 4, counted from the
    // patch's edge.
    const float slide = deltaSize * morphFactor;
    return {x % 2 != 0 ? orig.x - slide : orig.x, orig.y, z % 2 != 0 ? orig.z - slide : orig.z};
}

float OceanPatch::distanceSqr(Vector3 a, Vector3 b) const {
    return (a - b).sqrMagnitude();
}
