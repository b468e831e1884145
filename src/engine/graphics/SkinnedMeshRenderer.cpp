/*
 * Deforms a mesh on the CPU with blend shapes and bones, and keeps the result in `m_posed`.
 * Drawing, bounds and baking all ask `Posed`, which returns null when there is nothing to deform,
 * and they then use `sharedMesh`. `Posed` adds the weighted shape offsets to copies of the source
 * arrays, then blends up to four bone matrices per vertex. The cached mesh is reused until the
 * source version, `m_weightsRevision` or, for a skinned mesh, the sum of transform versions
 * differs from what was recorded with it.
 */
#include "engine/graphics/SkinnedMeshRenderer.h"

#include "core/Error.h"

namespace {

/// Blend-shape offsets at `weight` (0 to 100), scaled between the frames around it.
void AddShape(const meshes::BlendShape& shape, float weight, std::vector<Vector3>& vertices,
              std::vector<Vector3>& normals, std::vector<Vector4>& tangents) {
    const std::vector<meshes::BlendFrame>& frames = shape.frames;
    // Stops at the first frame whose weight reaches `weight`, or at the last one. The shape must
    // have at least one frame, since `frames[upper]` is read in any case.
    size_t upper = 0;
    while (upper + 1 < frames.size() && frames[upper].weight < weight)
        ++upper;
    // Below the first frame the lower neighbour is the undeformed mesh at weight 0, which adds
    // nothing.
    const meshes::BlendFrame* lower = upper == 0 ? nullptr : &frames[upper - 1];
    const float low = lower ? lower->weight : 0.0f;
    const float span = frames[upper].weight - low;
    // With frames at 50 and 100, weight 75 gives t = 25 / 50 = 0.5, half of each frame. With a
    // single frame at 100, weight 30 gives 0.3 of it. A weight beyond the last frame makes t
    // exceed 1 and extrapolates, and a zero span takes the upper frame whole.
    const float t = span > 0.0f ? (weight - low) / span : 1.0f;
    const auto add = [&](const meshes::BlendFrame& frame, float scale) {
        for (size_t i = 0; i < vertices.size(); ++i)
            vertices[i] += frame.vertices[i] * scale;
        // Frames may come without normals or tangents, hence the double bound; vertex offsets must
        // cover every vertex.
        for (size_t i = 0; i < frame.normals.size() && i < normals.size(); ++i)
            normals[i] += frame.normals[i] * scale;
        for (size_t i = 0; i < frame.tangents.size() && i < tangents.size(); ++i) {
            const Vector3 d = frame.tangents[i] * scale;
            // Adding 0 to w leaves the tangent's fourth component as the source mesh has it.
            tangents[i] += Vector4(d.x, d.y, d.z, 0.0f);
        }
    };
    add(frames[upper], t);
    if (lower)
        add(*lower, 1.0f - t);
}

Vector3 Direction(const Matrix4x4& m, Vector3 v) {
    return m.MultiplyVector(v);
}

} // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

// The revision has to change here, because the stamp in `Posed` is only a sum: swapping two bones
// leaves it equal although the pose differs.
void SkinnedMeshRenderer::set_bones(const std::vector<Ref<Transform>>& value) {
    m_bones = value;
    ++m_weightsRevision;
}

// The list grows only as weights are set, so an index beyond it reads as 0 and is not an error,
// even if the mesh has no such shape.
float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_blendShapeWeights.size())
        return 0.0f;
    return m_blendShapeWeights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float value) {
    const int count = sharedMesh ? sharedMesh->blendShapeCount() : 0;
    if (index < 0 || index >= count)
        throw RangeError("the renderer's mesh has no blend shape " + std::to_string(index) + " (it has " +
                         std::to_string(count) + ")");
    // Must precede the clamp, which would let NaN through.
    if (!std::isfinite(value))
        throw ArgumentError("a blend shape weight must be finite");
    // Setting shape 4 first makes five entries, the four before it at 0.
    if (m_blendShapeWeights.size() <= static_cast<size_t>(index))
        m_blendShapeWeights.resize(static_cast<size_t>(index) + 1, 0.0f);
    float& weight = m_blendShapeWeights[static_cast<size_t>(index)];
    const float held = std::clamp(value, 0.0f, 100.0f);
    // Compared after clamping: setting 250 while 100 is held changes nothing and keeps the cached
    // pose.
    if (weight != held) {
        weight = held;
        ++m_weightsRevision;
    }
}

bool SkinnedMeshRenderer::IsPosed() const {
    if (!sharedMesh)
        return false;
    if (!sharedMesh->boneWeights().empty() && !m_bones.empty())
        return true;
    // After a change to a mesh with fewer shapes the list may be longer than the shapes; the
    // surplus weights are ignored.
    const size_t shapes = std::min<size_t>(m_blendShapeWeights.size(), sharedMesh->blendShapes().size());
    return std::any_of(m_blendShapeWeights.begin(), m_blendShapeWeights.begin() + static_cast<ptrdiff_t>(shapes),
                       [](float weight) { return weight != 0.0f; });
}

Mesh* SkinnedMeshRenderer::Posed() const {
    if (!IsPosed())
        return nullptr;
    const Mesh& source = *sharedMesh;
    const bool skinned = !source.boneWeights().empty() && !m_bones.empty();
    // Versions only grow, so their sum changes whenever one of them does.
    uint64_t stamp = transform().worldVersion();
    for (const Ref<Transform>& bone : m_bones)
        stamp += bone ? bone->worldVersion() : 0;
    // For a mesh with blend shapes only, the stamp is left out: moving the renderer does not
    // change vertices in its own space. When skinned, versions 5 + 7 + 9 give 21, and a bone that
    // moves on raises the sum.
    if (m_posed && m_meshVersion == source.version() && m_posedWeights == m_weightsRevision &&
        (!skinned || m_poseStamp == stamp))
        return m_posed.get();

    // Copies, since the shared mesh must stay as modelled for its other users and for the next
    // pose.
    std::vector<Vector3> vertices = source.vertices();
    std::vector<Vector3> normals = source.normals();
    std::vector<Vector4> tangents = source.tangents();
    const std::vector<meshes::BlendShape>& shapes = source.blendShapes();
    // Shapes come before bones because their offsets belong to the modelled pose; the bones then
    // carry the shaped vertices along.
    for (size_t shape = 0; shape < shapes.size() && shape < m_blendShapeWeights.size(); ++shape) {
        if (m_blendShapeWeights[shape] != 0.0f)
            AddShape(shapes[shape], m_blendShapeWeights[shape], vertices, normals, tangents);
    }

    if (skinned) {
        // Each bone's matrix takes a modelled vertex to the renderer's own space, as the bone now stands.
        const Matrix4x4 toRenderer = transform().worldToLocalMatrix();
        const std::vector<Matrix4x4>& bindposes = source.bindposes();
        std::vector<Matrix4x4> matrices(m_bones.size(), Matrix4x4::identity);
        for (size_t bone = 0; bone < m_bones.size(); ++bone) {
            // Read from the right: the bind pose takes the vertex into the bone's space, the bone
            // takes it to the world, and `toRenderer` brings it back. A null bone keeps the
            // identity, and a missing bind pose counts as one.
            if (m_bones[bone])
                matrices[bone] = toRenderer * m_bones[bone]->localToWorldMatrix() *
                                 (bone < bindposes.size() ? bindposes[bone] : Matrix4x4::identity);
        }
        const std::vector<BoneWeight>& weights = source.boneWeights();
        for (size_t v = 0; v < vertices.size(); ++v) {
            // Needs one weight entry for each vertex, in the same order.
            const BoneWeight& w = weights[v];
            const std::pair<int, float> parts[] = {{w.boneIndex0, w.weight0},
                                                   {w.boneIndex1, w.weight1},
                                                   {w.boneIndex2, w.weight2},
                                                   {w.boneIndex3, w.weight3}};
            float total = 0.0f;
            Vector3 position;
            Vector3 normal;
            Vector3 tangent;
            for (const auto& [index, weight] : parts) {
                if (weight <= 0.0f)
                    continue;
                // The cast turns a negative index into a huge one, so -1 and an index past the
                // last bone both fall back to the identity.
                const Matrix4x4& m = static_cast<size_t>(index) < matrices.size() ? matrices[static_cast<size_t>(index)]
                                                                                  : Matrix4x4::identity;
                total += weight;
                position += m.MultiplyPoint3x4(vertices[v]) * weight;
                if (!normals.empty())
                    normal += Direction(m, normals[v]) * weight;
                if (!tangents.empty())
                    tangent += Direction(m, Vector3(tangents[v].x, tangents[v].y, tangents[v].z)) * weight;
            }
            // A vertex without any positive weight keeps its position from the blend shapes; this
            // also avoids dividing by zero.
            if (total <= 0.0f)
                continue;
            // Dividing makes up for weights that do not add to 1: 0.5 and 0.3 act as 0.625 and
            // 0.375. Normals and tangents need no division, as normalising removes the scale.
            vertices[v] = position / total;
            if (!normals.empty())
                normals[v] = normal.normalized();
            if (!tangents.empty()) {
                const Vector3 t = tangent.normalized();
                tangents[v] = Vector4(t.x, t.y, t.z, tangents[v].w);
            }
        }
    } else {
        // Adding shape offsets changes the length of normals, and here no skinning step restores
        // it.
        for (Vector3& normal : normals)
            normal = normal.normalized();
    }

    if (!m_posed) {
        m_posed = New<Mesh>();
        m_posed->set_name(source.name() + " (posed)");
    }
    Mesh& posed = *m_posed;
    // Indices, colours and texture coordinates are copied only when the source has changed; an
    // ordinary change of pose rewrites just vertices, normals and tangents.
    if (posed.vertexCount() != source.vertexCount() || m_meshVersion != source.version()) {
        posed.Clear();
        posed.set_vertices(vertices);
        posed.set_subMeshCount(source.subMeshCount());
        for (int subMesh = 0; subMesh < source.subMeshCount(); ++subMesh)
            posed.SetIndices(source.GetIndices(subMesh), source.GetTopology(subMesh), subMesh);
        posed.set_colors(source.colors());
        posed.set_uv(source.uv());
        posed.set_uv2(source.uv2());
        posed.set_uv3(source.uv3());
    } else {
        posed.set_vertices(vertices);
    }
    posed.set_normals(normals);
    posed.set_tangents(tangents);
    // Recorded after the mesh is filled, so an exception on the way does not mark a half-written
    // pose as current.
    m_meshVersion = source.version();
    m_posedWeights = m_weightsRevision;
    m_poseStamp = stamp;
    return m_posed.get();
}

// The target is cleared before it is filled, so passing the shared mesh would wipe the source;
// hence the check. The result is in the renderer's own space, and stays empty if there is no
// shared mesh.
void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) {
    if (&mesh == sharedMesh.get())
        throw ArgumentError("a renderer cannot bake into its own shared mesh");
    const Mesh* posed = Posed();
    if (!posed)
        posed = sharedMesh.get();
    mesh.Clear();
    if (!posed)
        return;
    mesh.set_vertices(posed->vertices());
    mesh.set_normals(posed->normals());
    mesh.set_tangents(posed->tangents());
    mesh.set_colors(posed->colors());
    mesh.set_uv(posed->uv());
    mesh.set_uv2(posed->uv2());
    mesh.set_uv3(posed->uv3());
    mesh.set_subMeshCount(posed->subMeshCount());
    for (int subMesh = 0; subMesh < posed->subMeshCount(); ++subMesh)
        mesh.SetIndices(posed->GetIndices(subMesh), posed->GetTopology(subMesh), subMesh);
}

// May recompute the pose, as the box must enclose the deformed vertices. Without a mesh it is a
// point at the transform's position.
Bounds SkinnedMeshRenderer::bounds() const {
    if (!sharedMesh)
        return Bounds(transform().position(), Vector3::zero);
    const Mesh* posed = Posed();
    return WorldBounds((posed ? posed : sharedMesh.get())->bounds(), localToWorldMatrix());
}

// The pose does not depend on the camera, so several cameras share one cached mesh.
Ref<Mesh> SkinnedMeshRenderer::MeshToDraw(const Camera& /*camera*/) {
    if (Mesh* posed = Posed())
        return posed;
    return sharedMesh;
}

// Destroys only the mesh that `Posed` created; `sharedMesh` is left alone.
void SkinnedMeshRenderer::OnDestroy() {
    if (m_posed)
        Object::DestroyImmediate(m_posed);
    m_posed = nullptr;
    Renderer::OnDestroy();
}
