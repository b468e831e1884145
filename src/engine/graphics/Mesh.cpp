/*
 * Keeps a mesh's vertex channels, sub-meshes, bounds, bone weights and blend shapes in main memory
 * and turns the drawable part into GPU buffers on demand. Vertices come first: the per-vertex
 * channels and the indices are checked against the vertex count when they are set, and later
 * readers index without checking again. Changes end in Touch, which gives the mesh a new version.
 * buffers() compares that version with the one last uploaded and rebuilds everything when they
 * differ, so a change that skips Touch would not reach the screen.
 */
#include "engine/graphics/Mesh.h"

#include <atomic>

#include "core/Error.h"
#include "engine/graphics/internal/Device.h"

namespace {

// Shared by all meshes, so no two calls of Touch give the same version, not even on different
// meshes. The first one given is 1.
std::atomic<uint64_t> g_versions{0};

// Sets `used` to the highest index plus one, the fewest vertices that the list can do with: {0, 2,
// 5} gives 6 and an empty list 0. When an index is refused, `used` may already have changed, so
// callers pass a local and store it only afterwards.
void CheckIndices(const std::vector<int>& indices, int vertexCount, int& used) {
    used = 0;
    for (const int index : indices) {
        if (index < 0 || index >= vertexCount)
            throw ArgumentError("the index " + std::to_string(index) + " names no vertex (the mesh has " +
                                std::to_string(vertexCount) + ")");
        used = std::max(used, index + 1);
    }
}

// An empty channel means that the mesh does not have it, so it stays empty instead of being filled
// with default values.
template <class T>
void Fit(std::vector<T>& channel, size_t count) {
    if (!channel.empty())
        channel.resize(count);
}

} // namespace

// A new mesh has one empty sub-mesh, so SetIndices works on sub-mesh 0 without a call of
// set_subMeshCount.
Mesh::Mesh() {
    m_data.subMeshes.emplace_back();
    Touch();
}

Mesh::~Mesh() = default;

void Mesh::Touch() {
    m_version = ++g_versions;
}

// No elements at all is valid and takes the channel away. Otherwise there must be one for each
// vertex: with 4 vertices, 0 or 4 normals pass and 3 throw. `channel` is only the wording for the
// message.
void Mesh::CheckChannel(size_t count, const char* channel) {
    if (count != 0 && count != m_data.vertices.size())
        throw ArgumentError(std::string("the mesh has ") + std::to_string(m_data.vertices.size()) + " vertices, but " +
                            std::to_string(count) + " " + channel + " were given");
}

// Keeps the channels as long as the vertex list, which buffers() relies on when it reads them with
// a vertex's index. A longer list gets default values at its end.
void Mesh::ResizeChannels(size_t count) {
    Fit(m_data.normals, count);
    Fit(m_data.tangents, count);
    Fit(m_data.colors, count);
    Fit(m_data.uv, count);
    Fit(m_data.uv2, count);
    Fit(m_data.uv3, count);
    Fit(m_data.boneWeights, count);
    // Blend shapes are dropped rather than padded when the count changes. Looking at one frame is
    // enough, because AddBlendShapeFrame holds every frame to the vertex count, and it never
    // leaves a shape without a frame.
    if (!m_data.blendShapes.empty() && m_data.blendShapes[0].frames[0].vertices.size() != count)
        m_data.blendShapes.clear();
}

// Refuses a list too short for the indices already set: a sub-mesh with {0, 1, 5} needs 6
// vertices, so 5 throw. The check comes before any change, and a refused call leaves the mesh as
// it was.
void Mesh::set_vertices(const std::vector<Vector3>& value) {
    int used = 0;
    for (const SubMesh& subMesh : m_data.subMeshes)
        used = std::max(used, subMesh.verticesUsed);
    if (static_cast<size_t>(used) > value.size())
        throw ArgumentError("the sub-meshes name " + std::to_string(used) +
                            " vertices; set fewer after setting their indices again, or Clear the mesh");
    m_data.vertices = value;
    ResizeChannels(value.size());
    // This replaces bounds given earlier through set_bounds, so custom bounds have to be set after
    // the vertices.
    RecalculateBounds();
    Touch();
}

void Mesh::set_normals(const std::vector<Vector3>& value) {
    CheckChannel(value.size(), "normals");
    m_data.normals = value;
    Touch();
}

void Mesh::set_tangents(const std::vector<Vector4>& value) {
    CheckChannel(value.size(), "tangents");
    m_data.tangents = value;
    Touch();
}

void Mesh::set_colors(const std::vector<Color>& value) {
    CheckChannel(value.size(), "colours");
    m_data.colors = value;
    Touch();
}

std::vector<Color32> Mesh::colors32() const {
    std::vector<Color32> colors;
    colors.reserve(m_data.colors.size());
    // Clamps first, since a value outside 0 to 1 would not fit a byte, then rounds to the nearest:
    // 0.5 becomes 127.5 and so 128, and 1.7 becomes 255.
    auto byte = [](float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    for (const Color& color : m_data.colors)
        colors.push_back({byte(color.r), byte(color.g), byte(color.b), byte(color.a)});
    return colors;
}

void Mesh::set_colors32(const std::vector<Color32>& value) {
    CheckChannel(value.size(), "colours");
    // Fills the same channel as set_colors, converting each element to Color, so the later call of
    // the two wins.
    m_data.colors.assign(value.begin(), value.end());
    Touch();
}

void Mesh::set_uv(const std::vector<Vector2>& value) {
    CheckChannel(value.size(), "texture coordinates");
    m_data.uv = value;
    Touch();
}

void Mesh::set_uv2(const std::vector<Vector2>& value) {
    CheckChannel(value.size(), "texture coordinates");
    m_data.uv2 = value;
    Touch();
}

void Mesh::set_uv3(const std::vector<Vector4>& value) {
    CheckChannel(value.size(), "texture coordinates");
    m_data.uv3 = value;
    Touch();
}

// Joins the triangle sub-meshes only. Positions in this list differ from GetIndexStart once a
// sub-mesh of lines or points comes before a triangle one.
std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const SubMesh& subMesh : m_data.subMeshes)
        if (subMesh.topology == MeshTopology::Triangles)
            all.insert(all.end(), subMesh.indices.begin(), subMesh.indices.end());
    return all;
}

// Replaces all sub-meshes with a single one. The new one is built and checked apart, so a bad
// index throws before the old ones are cleared.
void Mesh::set_triangles(const std::vector<int>& value) {
    if (value.size() % 3 != 0)
        throw ArgumentError("the number of triangle indices must be a multiple of 3, not " +
                            std::to_string(value.size()));
    SubMesh subMesh;
    CheckIndices(value, vertexCount(), subMesh.verticesUsed);
    subMesh.indices = value;
    m_data.subMeshes.clear();
    m_data.subMeshes.push_back(std::move(subMesh));
    Touch();
}

// Shrinking discards the last sub-meshes with their indices; growing adds empty ones. 0 is
// allowed, and then SubMeshAt throws for every index until the count is raised.
void Mesh::set_subMeshCount(int value) {
    if (value < 0 || value > MaxSubMeshes)
        throw RangeError("a mesh has 0 to " + std::to_string(MaxSubMeshes) + " sub-meshes, not " +
                         std::to_string(value));
    m_data.subMeshes.resize(static_cast<size_t>(value));
    Touch();
}

const Mesh::SubMesh& Mesh::SubMeshAt(int index) const {
    if (index < 0 || index >= subMeshCount())
        throw RangeError("the mesh has no sub-mesh " + std::to_string(index) + " (it has " +
                         std::to_string(subMeshCount()) + ")");
    return m_data.subMeshes[static_cast<size_t>(index)];
}

void Mesh::SetTriangles(const std::vector<int>& triangles, int subMesh) {
    SetIndices(triangles, MeshTopology::Triangles, subMesh);
}

void Mesh::SetIndices(const std::vector<int>& indices, MeshTopology topology, int subMesh) {
    // Called for its range check alone; the result is not needed.
    SubMeshAt(subMesh);
    switch (topology) {
    case MeshTopology::Triangles:
        if (indices.size() % 3 != 0)
            throw ArgumentError("the number of triangle indices must be a multiple of 3, not " +
                                std::to_string(indices.size()));
        break;
    case MeshTopology::Lines:
        if (indices.size() % 2 != 0)
            throw ArgumentError("the number of line indices must be even, not " + std::to_string(indices.size()));
        break;
    case MeshTopology::LineStrip:
    case MeshTopology::Points:
        break;
    // An enum can hold a number that has no name, such as one cast from an int, so this case can
    // be reached.
    default:
        throw ArgumentError("unknown topology " + std::to_string(static_cast<int>(topology)));
    }
    SubMesh& target = m_data.subMeshes[static_cast<size_t>(subMesh)];
    // A local, because CheckIndices may throw halfway; the sub-mesh changes only after every check
    // has passed, and its indices and verticesUsed stay in step.
    int used = 0;
    CheckIndices(indices, vertexCount(), used);
    target.indices = indices;
    target.topology = topology;
    target.verticesUsed = used;
    Touch();
}

// The offset into the joined index list that buffers() builds, counting sub-meshes of every
// topology. With 4 line indices in sub-mesh 0, sub-mesh 1 starts at 4.
int Mesh::GetIndexStart(int subMesh) const {
    SubMeshAt(subMesh);
    size_t start = 0;
    for (int i = 0; i < subMesh; ++i)
        start += m_data.subMeshes[static_cast<size_t>(i)].indices.size();
    return static_cast<int>(start);
}

void Mesh::set_bounds(Bounds value) {
    m_data.bounds = value;
    Touch();
}

void Mesh::set_boneWeights(const std::vector<BoneWeight>& value) {
    CheckChannel(value.size(), "bone weights");
    for (const BoneWeight& weight : value) {
        for (const int bone : {weight.boneIndex0, weight.boneIndex1, weight.boneIndex2, weight.boneIndex3}) {
            if (bone < 0)
                throw ArgumentError("a bone index cannot be negative (" + std::to_string(bone) + ")");
        }
        for (const float part : {weight.weight0, weight.weight1, weight.weight2, weight.weight3}) {
            // Written as a negation so that NaN, for which every comparison is false, is refused
            // too.
            if (!(part >= 0.0f) || std::isinf(part))
                throw ArgumentError("a bone weight must be finite and not negative");
        }
    }
    m_data.boneWeights = value;
    Touch();
}

void Mesh::set_bindposes(const std::vector<Matrix4x4>& value) {
    m_data.bindposes = value;
    Touch();
}

const meshes::BlendShape& Mesh::ShapeAt(int index) const {
    if (index < 0 || index >= blendShapeCount())
        throw RangeError("the mesh has no blend shape " + std::to_string(index) + " (it has " +
                         std::to_string(blendShapeCount()) + ")");
    return m_data.blendShapes[static_cast<size_t>(index)];
}

// Names are compared exactly. AddBlendShapeFrame reuses a shape whose name it finds, so it adds no
// second shape of the same name.
int Mesh::GetBlendShapeIndex(std::string_view name) const {
    for (size_t index = 0; index < m_data.blendShapes.size(); ++index) {
        if (m_data.blendShapes[index].name == name)
            return static_cast<int>(index);
    }
    return -1;
}

std::string Mesh::GetBlendShapeName(int shapeIndex) const {
    return ShapeAt(shapeIndex).name;
}

int Mesh::GetBlendShapeFrameCount(int shapeIndex) const {
    return static_cast<int>(ShapeAt(shapeIndex).frames.size());
}

float Mesh::GetBlendShapeFrameWeight(int shapeIndex, int frameIndex) const {
    const meshes::BlendShape& shape = ShapeAt(shapeIndex);
    if (frameIndex < 0 || frameIndex >= std::ssize(shape.frames))
        throw RangeError("the blend shape \"" + shape.name + "\" has no frame " + std::to_string(frameIndex));
    return shape.frames[static_cast<size_t>(frameIndex)].weight;
}

// Adds a frame to the named shape, making the shape if there is none. Position offsets are needed
// for every vertex, while normal and tangent offsets may be left empty.
void Mesh::AddBlendShapeFrame(const std::string& shapeName, float frameWeight,
                              const std::vector<Vector3>& deltaVertices, const std::vector<Vector3>& deltaNormals,
                              const std::vector<Vector3>& deltaTangents) {
    if (deltaVertices.size() != m_data.vertices.size())
        throw ArgumentError("a blend shape frame needs an offset for each of the " +
                            std::to_string(m_data.vertices.size()) + " vertices, not " +
                            std::to_string(deltaVertices.size()));
    CheckChannel(deltaNormals.size(), "normal offsets");
    CheckChannel(deltaTangents.size(), "tangent offsets");
    if (!(frameWeight > 0.0f) || std::isinf(frameWeight))
        throw ArgumentError("a blend shape frame's weight must be finite and above 0");
    const int index = GetBlendShapeIndex(shapeName);
    // A new shape is added only after the checks above, and the one below cannot fail for it,
    // since it has no frames yet. A refused call thus leaves no shape without frames, which
    // ResizeChannels would trip over.
    meshes::BlendShape& shape = index >= 0 ? m_data.blendShapes[static_cast<size_t>(index)]
                                           : m_data.blendShapes.emplace_back(meshes::BlendShape{shapeName, {}});
    // Frames are kept in strictly rising weight: 50 and then 100 is accepted, 100 and then 50, or
    // 100 twice, is not.
    if (!shape.frames.empty() && !(frameWeight > shape.frames.back().weight))
        throw ArgumentError("the frames of the blend shape \"" + shapeName + "\" must come in rising weight");
    shape.frames.push_back({frameWeight, deltaVertices, deltaNormals, deltaTangents});
    Touch();
}

void Mesh::ClearBlendShapes() {
    m_data.blendShapes.clear();
    Touch();
}

void Mesh::Clear() {
    m_data.boneWeights.clear();
    m_data.blendShapes.clear();
    m_data.vertices.clear();
    m_data.normals.clear();
    m_data.tangents.clear();
    m_data.colors.clear();
    m_data.uv.clear();
    m_data.uv2.clear();
    m_data.uv3.clear();
    // Makes sure that sub-mesh 0 exists before the next lines reset it, since set_subMeshCount may
    // have left none.
    m_data.subMeshes.resize(1);
    m_data.subMeshes[0].indices.clear();
    m_data.subMeshes[0].topology = MeshTopology::Triangles;
    m_data.subMeshes[0].verticesUsed = 0;
    m_data.bounds = Bounds();
    Touch();
}

void Mesh::RecalculateBounds() {
    if (m_data.vertices.empty()) {
        m_data.bounds = Bounds();
    } else {
        // Starts from a vertex rather than from zero, or the box would always take in the origin:
        // x values of 2 and 5 must give 2 to 5, not 0 to 5. Vertices that no index names count as
        // well.
        Vector3 lowest = m_data.vertices[0];
        Vector3 highest = lowest;
        for (const Vector3& vertex : m_data.vertices) {
            lowest = Vector3::Min(lowest, vertex);
            highest = Vector3::Max(highest, vertex);
        }
        m_data.bounds.SetMinMax(lowest, highest);
    }
    Touch();
}

// Smooths across triangles that share an index; vertices at the same place with different indices
// keep separate normals. Sub-meshes of lines and points add nothing.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(m_data.vertices.size());
    for (const SubMesh& subMesh : m_data.subMeshes) {
        if (subMesh.topology != MeshTopology::Triangles)
            continue;
        // Adding to `i` instead of subtracting from the unsigned size keeps an empty list from
        // wrapping round to a huge limit.
        for (size_t i = 0; i + 2 < subMesh.indices.size(); i += 3) {
            const size_t a = static_cast<size_t>(subMesh.indices[i]);
            const size_t b = static_cast<size_t>(subMesh.indices[i + 1]);
            const size_t c = static_cast<size_t>(subMesh.indices[i + 2]);
            const Vector3& pa = m_data.vertices[a];
            // The cross product's length is twice the triangle's area, so large faces weigh more
            // in the sum. Its side follows the index order: (0,0,0), (1,0,0), (0,1,0) gives
            // (0,0,1), and swapping the last two gives (0,0,-1).
            const Vector3 face = Vector3::Cross(m_data.vertices[b] - pa, m_data.vertices[c] - pa);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    for (Vector3& normal : normals)
        normal = normal.normalized();
    m_data.normals = std::move(normals);
    Touch();
}

void Mesh::RecalculateTangents() {
    const size_t count = m_data.vertices.size();
    // Needs a normal and a `uv` for each vertex. Without them the old tangents and the version
    // stay as they are, so RecalculateNormals has to run first on a mesh that has no normals.
    if (m_data.normals.size() != count || m_data.uv.size() != count || count == 0)
        return;
    std::vector<Vector3> along(count);
    std::vector<Vector3> across(count);
    for (const SubMesh& subMesh : m_data.subMeshes) {
        if (subMesh.topology != MeshTopology::Triangles)
            continue;
        for (size_t i = 0; i + 2 < subMesh.indices.size(); i += 3) {
            const size_t ia = static_cast<size_t>(subMesh.indices[i]);
            const size_t ib = static_cast<size_t>(subMesh.indices[i + 1]);
            const size_t ic = static_cast<size_t>(subMesh.indices[i + 2]);
            const Vector3 e1 = m_data.vertices[ib] - m_data.vertices[ia];
            const Vector3 e2 = m_data.vertices[ic] - m_data.vertices[ia];
            const Vector2 d1 = m_data.uv[ib] - m_data.uv[ia];
            const Vector2 d2 = m_data.uv[ic] - m_data.uv[ia];
            const float det = d1.x * d2.y - d2.x * d1.y;
            // A triangle whose texture coordinates cover almost no area gives no direction, and
            // dividing by `det` would blow up.
            if (std::abs(det) < 1e-12f)
                continue;
            const float r = 1.0f / det;
            // Solves e1 = s * d1.x + t * d1.y and e2 = s * d2.x + t * d2.y, so `s` points where u
            // grows and `t` where v grows. With e1 (2,0,0), e2 (0,2,0), d1 (1,0) and d2 (0,1),
            // `det` is 1, `s` is (2,0,0) and `t` is (0,2,0).
            const Vector3 s = (e1 * d2.y - e2 * d1.y) * r;
            const Vector3 t = (e2 * d1.x - e1 * d2.x) * r;
            for (const size_t v : {ia, ib, ic}) {
                along[v] += s;
                across[v] += t;
            }
        }
    }
    std::vector<Vector4> tangents(count);
    for (size_t v = 0; v < count; ++v) {
        const Vector3 n = m_data.normals[v];
        // Takes away the part along the normal, which leaves the tangent at a right angle to it;
        // this holds for normals of length 1.
        Vector3 t = (along[v] - n * Vector3::Dot(n, along[v])).normalized();
        // With no usable direction, any one at a right angle to the normal will do. The x axis
        // serves unless the normal lies close to it, where the cross product would nearly vanish:
        // the normal (1,0,0) takes the y axis and gets (0,0,1).
        if (t.sqrMagnitude() == 0.0f)
            t = Vector3::Cross(n, std::abs(n.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0)).normalized();
        // Records whether the texture is mirrored. For the normal (0,0,1) and tangent (1,0,0) the
        // cross product is (0,1,0); an `across` of (0,-2,0) points the other way and gives -1.
        const float w = Vector3::Dot(Vector3::Cross(n, t), across[v]) < 0.0f ? -1.0f : 1.0f;
        tangents[v] = {t.x, t.y, t.z, w};
    }
    m_data.tangents = std::move(tangents);
    Touch();
}

gpu::MeshBuffers& Mesh::buffers() {
    if (!gpu::device::IsOpen())
        gpu::RequireDevice("drawing a mesh");
    if (!m_buffers)
        m_buffers = gpu::device::CreateMeshBuffers();
    // Nothing changed since the last upload, so drawing the same mesh again costs no copying.
    if (m_buffers->version == m_version)
        return *m_buffers;
    constexpr int Floats = gpu::device::VertexFloats;
    const size_t count = m_data.vertices.size();
    // Slots of absent channels keep this zero. The code below fills slots 0 to 21, so VertexFloats
    // must be at least 22, and the order has to match the vertex layout that the device sets up.
    std::vector<float> vertices(count * Floats, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        float* v = &vertices[i * Floats];
        const Vector3& p = m_data.vertices[i];
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        if (!m_data.normals.empty()) {
            const Vector3& n = m_data.normals[i];
            v[3] = n.x, v[4] = n.y, v[5] = n.z;
        }
        if (!m_data.tangents.empty()) {
            const Vector4& t = m_data.tangents[i];
            v[6] = t.x, v[7] = t.y, v[8] = t.z, v[9] = t.w;
        }
        // White instead of zero, so that a shader multiplying by the vertex colour is not turned
        // black by a mesh without colours.
        const Color c = m_data.colors.empty() ? Color::white : m_data.colors[i];
        v[10] = c.r, v[11] = c.g, v[12] = c.b, v[13] = c.a;
        if (!m_data.uv.empty())
            v[14] = m_data.uv[i].x, v[15] = m_data.uv[i].y;
        if (!m_data.uv2.empty())
            v[16] = m_data.uv2[i].x, v[17] = m_data.uv2[i].y;
        if (!m_data.uv3.empty()) {
            const Vector4& u = m_data.uv3[i];
            v[18] = u.x, v[19] = u.y, v[20] = u.z, v[21] = u.w;
        }
    }
    std::vector<uint32_t> indices;
    m_buffers->ranges.clear();
    m_buffers->modes.clear();
    for (const SubMesh& subMesh : m_data.subMeshes) {
        // Notes the start before appending: sub-meshes of 6 and 3 indices give (0, 6) and (6, 3).
        // The indices need no shift, since all sub-meshes share one vertex list.
        m_buffers->ranges.emplace_back(indices.size(), subMesh.indices.size());
        m_buffers->modes.push_back(gpu::device::ModeOf(static_cast<int>(subMesh.topology)));
        indices.insert(indices.end(), subMesh.indices.begin(), subMesh.indices.end());
    }
    gpu::device::UploadMesh(*m_buffers, vertices, indices);
    // Set only after the upload, so if that throws, the next call tries again.
    m_buffers->version = m_version;
    return *m_buffers;
}

// Lets go of the GPU buffers but not of the data in main memory.
void Mesh::OnDestroying() {
    m_buffers.reset();
}

// Copies the data but not the buffers, so the copy uploads its own when it is first drawn, and
// changes to one mesh do not show in the other.
Ref<Object> Mesh::CloneAsset() const {
    Ref<Mesh> copy = New<Mesh>();
    copy->m_data = m_data;
    copy->set_name(m_name);
    copy->Touch();
    return copy;
}
