/*
 * Builds crossed-quad grass meshes and bakes many child meshes into few. `CombineMeshes` walks the
 * renderers below the parent, moves each mesh into the parent's space with `Append`, and has
 * `Finish` close a combined mesh when the next one would not fit. The gathered objects are
 * destroyed only after the whole walk and the new children are added last, so a mesh that is too
 * large throws before the scene has changed.
 */
#include "engine/terrain/TerrainToMesh.h"

#include "core/Format.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Transform.h"

namespace {

/// The vertices and triangles of one combined mesh as they are gathered.
struct Gathered {
    // The four vertex lists stay equally long, so that one index fits them all.
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
};

void Append(Gathered& into, const Mesh& mesh, const Matrix4x4& toParent) {
    const auto first = static_cast<int>(into.vertices.size());
    const std::vector<Vector3>& vertices = mesh.vertices();
    const std::vector<Vector3>& normals = mesh.normals();
    const std::vector<Color>& colors = mesh.colors();
    const std::vector<Vector2>& uv = mesh.uv();
    // A mesh may lack normals, colours or texture coordinates; each missing entry gets a default,
    // which keeps the lists in step.
    for (size_t i = 0; i < vertices.size(); ++i) {
        into.vertices.push_back(toParent.MultiplyPoint3x4(vertices[i]));
        into.normals.push_back(i < normals.size() ? toParent.MultiplyVector(normals[i]).normalized() : Vector3::up);
        into.colors.push_back(i < colors.size() ? colors[i] : Color::white);
        into.uv.push_back(i < uv.size() ? uv[i] : Vector2::zero);
    }
    for (int subMesh = 0; subMesh < mesh.subMeshCount(); ++subMesh) {
        // Other topologies are dropped, though their vertices have been copied.
        if (mesh.GetTopology(subMesh) != MeshTopology::Triangles)
            continue;
        // Indices count from the mesh's own first vertex: with 100 vertices gathered before it,
        // its index 3 becomes 103.
        for (const int index : mesh.GetIndices(subMesh))
            into.triangles.push_back(first + index);
    }
}

Ref<Mesh> Finish(Gathered& gathered, const std::string& name) {
    Ref<Mesh> mesh = New<Mesh>();
    mesh->set_name(name);
    mesh->set_vertices(gathered.vertices);
    mesh->set_normals(gathered.normals);
    mesh->set_colors(gathered.colors);
    mesh->set_uv(gathered.uv);
    mesh->set_triangles(gathered.triangles);
    // Emptied for the next mesh, whose indices start again at 0.
    gathered = {};
    return mesh;
}

} // namespace

Ref<Mesh> TerrainToMesh::CreateGrassMesh(int sides) {
    if (sides < 1 || sides > MaxSides)
        throw RangeError(text::Format("a grass mesh has 1 to {0} sides, not {1}", MaxSides, sides));
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    for (int side = 0; side < sides; ++side) {
        // Half a turn is enough, since each quad reaches both ways from the axis: 3 sides stand at
        // 0, 60 and 120 degrees.
        const float angle = Mathf::PI * static_cast<float>(side) / static_cast<float>(sides);
        const Vector3 half = Vector3(Mathf::Cos(angle), 0.0f, Mathf::Sin(angle)) * 0.5f;
        const int first = side * 4;
        // The corners go from one foot up, across and down to the other, and the texture
        // coordinates follow the same order. `half` is 0.5 long, which makes the quad 1 wide.
        vertices.insert(vertices.end(), {-half, Vector3::up - half, Vector3::up + half, half});
        uvs.insert(uvs.end(), {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
        // Both faces, so that the tuft shows from every side.
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3, first, first + 2,
                                           first + 1, first, first + 3, first + 2});
    }
    Ref<Mesh> mesh = New<Mesh>();
    mesh->set_name(text::Format("Grass{0}", sides));
    mesh->set_vertices(vertices);
    // Grass is lit like the ground that it stands on.
    mesh->set_normals(std::vector<Vector3>(vertices.size(), Vector3::up));
    mesh->set_colors(std::vector<Color>(vertices.size(), Color::white));
    mesh->set_uv(uvs);
    mesh->set_triangles(triangles);
    return mesh;
}

List<Ref<Mesh>> TerrainToMesh::CombineMeshes(SceneObject& parent, const Ref<Material>& material,
                                             const std::string& meshName, const std::string& objectName,
                                             MeshIndexFormat indexFormat) {
    const size_t maxVertices = indexFormat == MeshIndexFormat::UInt16 ? 65535 : size_t{1} << 26;
    const Matrix4x4 toParent = parent.transform().worldToLocalMatrix();
    List<Ref<Mesh>> meshes;
    std::vector<Ref<SceneObject>> combined;
    Gathered gathered;
    const Array<Ref<Component>> renderers = parent.GetComponentsInChildren(TypeOf<MeshRenderer>());
    for (const Ref<Component>& component : renderers.items()) {
        SceneObject& holder = component->gameObject();
        if (&holder == &parent)
            continue;
        const Ref<MeshFilter> filter = holder.GetComponent<MeshFilter>();
        const Ref<Mesh> mesh = filter ? filter->sharedMesh : nullptr;
        if (!mesh || mesh->vertexCount() == 0)
            continue;
        if (static_cast<size_t>(mesh->vertexCount()) > maxVertices)
            throw RangeError(
                text::Format("the mesh of {0} has more vertices than its index format allows", holder.name()));
        // A mesh is never split. With 65000 vertices gathered, one of 600 would make 65600, above
        // 65535, so the 65000 are finished first. The check above keeps a single mesh within the
        // limit, so there is always something gathered to finish here.
        if (gathered.vertices.size() + mesh->vertexCount() > maxVertices)
            meshes.Add(Finish(gathered, meshName));
        // Read from the right: from the holder's space to the world, then into the parent's.
        Append(gathered, *mesh, toParent * holder.transform().localToWorldMatrix());
        combined.emplace_back(&holder);
    }
    if (!gathered.vertices.empty())
        meshes.Add(Finish(gathered, meshName));
    for (const Ref<SceneObject>& holder : combined)
        Object::DestroyImmediate(holder);
    for (const Ref<Mesh>& mesh : meshes.items()) {
        const Ref<SceneObject> child = New<SceneObject>(objectName);
        child->transform().SetParent(&parent.transform(), false);
        child->set_layer(parent.layer());
        child->AddComponent<MeshFilter>()->sharedMesh = mesh;
        child->AddComponent<MeshRenderer>()->set_sharedMaterial(material);
    }
    return meshes;
}
