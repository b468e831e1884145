#pragma once

#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Object.h"

namespace gpu {
class MeshBuffers;
}

enum class MeshTopology { Triangles = 0, Lines = 3, LineStrip = 4, Points = 5 };

/// The bones that move a vertex, as indices into a skinned renderer's `bones`, and how much each does. Weights need
/// not add up to 1: they are scaled to do so, and a vertex with none stays where it was modelled.
struct BoneWeight {
    int boneIndex0 = 0;
    int boneIndex1 = 0;
    int boneIndex2 = 0;
    int boneIndex3 = 0;
    float weight0 = 0.0f;
    float weight1 = 0.0f;
    float weight2 = 0.0f;
    float weight3 = 0.0f;
};

namespace meshes {

/// The offsets of a blend shape at one weight.
struct BlendFrame {
    float weight = 0.0f;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector3> tangents;
};

struct BlendShape {
    std::string name;
    std::vector<BlendFrame> frames;
};

} // namespace meshes

/// Vertices and, for each sub-mesh, 32-bit indices. A triangle faces the side from which it runs clockwise.
///
/// Set the vertices first: every other channel must be empty or as long as they are, and an index must name one of
/// them. To refill a mesh, `Clear` it. Changes reach the device when the mesh is next drawn.
class Mesh final : public Object {
public:
    static constexpr int MaxSubMeshes = 4096;

    Mesh();
    ~Mesh() override;

    PROPERTY int vertexCount() const { return static_cast<int>(m_data.vertices.size()); }
    /// Setting them recalculates `bounds`, and cuts or pads the other channels.
    PROPERTY const std::vector<Vector3>& vertices() const { return m_data.vertices; }
    PROPERTY void set_vertices(const std::vector<Vector3>& value);
    PROPERTY const std::vector<Vector3>& normals() const { return m_data.normals; }
    PROPERTY void set_normals(const std::vector<Vector3>& value);
    PROPERTY const std::vector<Vector4>& tangents() const { return m_data.tangents; }
    PROPERTY void set_tangents(const std::vector<Vector4>& value);
    /// Shaders get them unconverted, and white from a mesh without any.
    PROPERTY const std::vector<Color>& colors() const { return m_data.colors; }
    PROPERTY void set_colors(const std::vector<Color>& value);
    PROPERTY std::vector<Color32> colors32() const;
    PROPERTY void set_colors32(const std::vector<Color32>& value);
    PROPERTY const std::vector<Vector2>& uv() const { return m_data.uv; }
    PROPERTY void set_uv(const std::vector<Vector2>& value);
    PROPERTY const std::vector<Vector2>& uv2() const { return m_data.uv2; }
    PROPERTY void set_uv2(const std::vector<Vector2>& value);
    /// Four floats a vertex, for whatever a shader wants.
    PROPERTY const std::vector<Vector4>& uv3() const { return m_data.uv3; }
    PROPERTY void set_uv3(const std::vector<Vector4>& value);

    /// The triangles of all sub-meshes. Setting them leaves one sub-mesh.
    PROPERTY std::vector<int> triangles() const;
    PROPERTY void set_triangles(const std::vector<int>& value);
    PROPERTY int subMeshCount() const { return static_cast<int>(m_data.subMeshes.size()); }
    PROPERTY void set_subMeshCount(int value);
    void SetTriangles(const std::vector<int>& triangles, int subMesh);
    void SetIndices(const std::vector<int>& indices, MeshTopology topology, int subMesh);
    const std::vector<int>& GetIndices(int subMesh) const { return SubMeshAt(subMesh).indices; }
    MeshTopology GetTopology(int subMesh) const { return SubMeshAt(subMesh).topology; }
    int GetIndexCount(int subMesh) const { return static_cast<int>(GetIndices(subMesh).size()); }
    /// Where the sub-mesh begins among all indices, for the arguments of an indirect draw.
    int GetIndexStart(int subMesh) const;

    PROPERTY Bounds bounds() const { return m_data.bounds; }
    PROPERTY void set_bounds(Bounds value);

    /// For skinning: empty, or one a vertex.
    PROPERTY const std::vector<BoneWeight>& boneWeights() const { return m_data.boneWeights; }
    PROPERTY void set_boneWeights(const std::vector<BoneWeight>& value);
    /// For each bone, the inverse of its world matrix, relative to the mesh, when the mesh was bound to it.
    PROPERTY const std::vector<Matrix4x4>& bindposes() const { return m_data.bindposes; }
    PROPERTY void set_bindposes(const std::vector<Matrix4x4>& value);

    /// Blend shapes move vertices by offsets that a skinned renderer scales by its weight of the shape, 0 to 100.
    PROPERTY int blendShapeCount() const { return static_cast<int>(m_data.blendShapes.size()); }
    /// -1 for a name that the mesh has no shape of.
    int GetBlendShapeIndex(std::string_view name) const;
    std::string GetBlendShapeName(int shapeIndex) const;
    int GetBlendShapeFrameCount(int shapeIndex) const;
    float GetBlendShapeFrameWeight(int shapeIndex, int frameIndex) const;
    /// A frame is the full offsets at `frameWeight`; between frames, and from 0 to the first, the offsets blend.
    /// Frames of one shape must come in rising weight. Normals and tangents may be empty.
    void AddBlendShapeFrame(const std::string& shapeName, float frameWeight, const std::vector<Vector3>& deltaVertices,
                            const std::vector<Vector3>& deltaNormals, const std::vector<Vector3>& deltaTangents);
    void ClearBlendShapes();
    /// For the skinned renderer.
    NATIVE_ONLY const std::vector<meshes::BlendShape>& blendShapes() const { return m_data.blendShapes; }

    /// Leaves no vertices and one empty sub-mesh, and keeps the memory.
    void Clear();
    void RecalculateBounds();
    /// Each vertex gets the mean of its triangles' normals, weighted by their areas.
    void RecalculateNormals();
    /// From the normals and `uv`; does nothing without them.
    void RecalculateTangents();

    /// Changes with every change to the mesh, and is never shared by two meshes.
    NATIVE_ONLY uint64_t version() const { return m_version; }
    /// The device's copy, brought up to date. Only with a device.
    NATIVE_ONLY gpu::MeshBuffers& buffers();

protected:
    void OnDestroying() override;
    Ref<Object> CloneAsset() const override;

private:
    struct SubMesh {
        std::vector<int> indices;
        MeshTopology topology = MeshTopology::Triangles;
        /// One more than the highest index.
        int verticesUsed = 0;
    };

    struct Data {
        std::vector<Vector3> vertices;
        std::vector<Vector3> normals;
        std::vector<Vector4> tangents;
        std::vector<Color> colors;
        std::vector<Vector2> uv;
        std::vector<Vector2> uv2;
        std::vector<Vector4> uv3;
        std::vector<SubMesh> subMeshes;
        Bounds bounds;
        std::vector<BoneWeight> boneWeights;
        std::vector<Matrix4x4> bindposes;
        std::vector<meshes::BlendShape> blendShapes;
    };

    const SubMesh& SubMeshAt(int index) const;
    const meshes::BlendShape& ShapeAt(int index) const;
    void CheckChannel(size_t count, const char* channel);
    void ResizeChannels(size_t count);
    void Touch();

    Data m_data;
    uint64_t m_version = 0;
    std::unique_ptr<gpu::MeshBuffers> m_buffers;
};
