/*
 * Builds a detached object tree from a glTF file, together with the textures, materials and meshes
 * it uses. ModelBuilder goes through the file in the order of dependence, textures, materials,
 * meshes and then nodes, because each stage picks from the lists of the earlier ones by index.
 * Primitives are gathered in a Geometry before they become one Mesh, and skins are bound last,
 * once every node has its Transform. What is built is handed to the Import as owned, so that a
 * failed run can be cleaned up and single parts can be found by name.
 */
#include <numeric>

#include "core/File.h"
#include "engine/assets/GltfFile.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"

// glTF is right-handed and counts texture rows from the top. Mirroring along x keeps a model's front along +z.

namespace assets {
namespace {

using gltf::Field;

/// The primitives of one mesh, joined. A channel that only some of them have is filled up for the others.
struct Geometry {
    std::vector<Vector3> vertices;
    // After each primitive, this and the other optional channels are either empty or as long as
    // `vertices`; AppendChannel keeps it so.
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    // One for each primitive, in file order, with indices into the joined vertices. MaterialsOf
    // relies on the same order.
    std::vector<std::pair<MeshTopology, std::vector<int>>> subMeshes;
    // Set as soon as one primitive has no normals.
    bool lacksNormals = false;
    std::vector<BoneWeight> boneWeights;
    /// For each morph target, its offsets of positions and normals.
    std::vector<std::vector<Vector3>> targetVertices;
    std::vector<std::vector<Vector3>> targetNormals;
};

/// glTF's right-handed matrix in the engine's mirrored space.
Matrix4x4 MirroredMatrix(const std::vector<float>& m, size_t at = 0) {
    // The numbers lie column by column, 16 from `at` on. Mirroring applies on both sides, so e[0]
    // keeps its sign while the other x terms of the rotation and translation change theirs: a
    // translation of (2, 3, 4) becomes (-2, 3, 4).
    const float* e = &m[at];
    return Matrix4x4({e[0], -e[1], -e[2], e[3]}, {-e[4], e[5], e[6], -e[7]}, {-e[8], e[9], e[10], -e[11]},
                     {-e[12], e[13], e[14], e[15]});
}

Vector3 Mirrored(const float* v) {
    return {-v[0], v[1], v[2]};
}

Vector2 Flipped(const float* v) {
    // A v of 0.25 from the top becomes 0.75 from the bottom.
    return {v[0], 1.0f - v[1]};
}

MeshTopology TopologyOf(const Field& mode) {
    // A primitive without a mode consists of triangles, which is code 4. Line loops, triangle
    // strips and fans end in the error.
    switch (mode.IndexOr(4)) {
    case 0:
        return MeshTopology::Points;
    case 1:
        return MeshTopology::Lines;
    case 3:
        return MeshTopology::LineStrip;
    case 4:
        return MeshTopology::Triangles;
    default:
        mode.Fail("only points, lines, line strips and triangles are supported");
    }
}

TextureWrapMode WrapModeOf(const Field& field) {
    constexpr int kClampToEdge = 33071;
    constexpr int kMirroredRepeat = 33648;
    // A missing wrap mode means repeat in glTF, and so does any other code here.
    const int code = field.IndexOr(0);
    return code == kClampToEdge      ? TextureWrapMode::Clamp
           : code == kMirroredRepeat ? TextureWrapMode::Mirror
                                     : TextureWrapMode::Repeat;
}

void Place(Transform& transform, const Field& node) {
    // A matrix takes precedence over separate values and is split into position, rotation and
    // scale, as a Transform stores those.
    if (node["matrix"]) {
        const Matrix4x4 matrix = MirroredMatrix(node["matrix"].NumbersOr(std::vector<float>(16)));
        transform.set_localPosition(matrix.GetPosition());
        transform.set_localRotation(matrix.rotation());
        transform.set_localScale(matrix.lossyScale());
        return;
    }
    const std::vector<float> rotation = node["rotation"].NumbersOr({0, 0, 0, 1});
    const std::vector<float> scale = node["scale"].NumbersOr({1, 1, 1});
    transform.set_localPosition(Mirrored(node["translation"].NumbersOr({0, 0, 0}).data()));
    // Mirroring x turns rotations about y and z the other way round and leaves those about x
    // alone. The clip reader negates the same two components, so animated and resting poses agree.
    transform.set_localRotation({rotation[0], -rotation[1], -rotation[2], rotation[3]});
    transform.set_localScale({scale[0], scale[1], scale[2]});
}

/// Builds a template, and the meshes, materials and textures that it owns.
class ModelBuilder {
public:
    explicit ModelBuilder(Import& import) : m_import(import), m_file(import) {}

    Ref<SceneObject> Build() {
        for (const Field& texture : m_file["textures"].Elements())
            m_textures.push_back(BuildTexture(texture));
        // A material whose extras name a material file is loaded from there instead of being
        // built.
        for (const Field& material : m_file["materials"].Elements())
            m_materials.push_back(material["extras"]["material"] ? LoadMaterial(material) : BuildMaterial(material));
        for (const Field& mesh : m_file["meshes"].Elements())
            m_meshes.push_back(BuildMesh(mesh));

        // The root is not among the owned objects, so a failure has to destroy it here, with the
        // nodes already attached to it. The textures, materials and meshes are left to the import.
        const Ref<SceneObject> root = SceneObject::CreateDetached(file::Stem(m_import.path));
        try {
            BuildNodes(root->transform());
        } catch (const Error&) {
            Object::DestroyImmediate(root);
            throw;
        }
        return root;
    }

private:
    template <class T>
    static const T& Pick(const std::vector<T>& items, const Field& index) {
        // The size is passed as the bound for the index.
        return items[index.Index(std::ssize(items))];
    }

    template <class T>
    Ref<T> Owned(Ref<T> object, const Field& source, const std::string& kind, size_t number) {
        // Handed over before the name is read, so that an error in the name still leaves the
        // object with an owner. The name is also what "path#part" is matched against; an unnamed
        // third mesh is called "mesh2".
        m_import.Own(*object);
        object->set_name(source["name"].TextOr(kind + std::to_string(number)));
        return object;
    }

    Ref<Texture> BuildTexture(const Field& field) {
        // The texture takes its name from the image, not from the texture entry.
        const Field source = m_file.Lookup("images", field["source"]);
        // `content` may be a view of `external`, which therefore has to live until the image is
        // decoded.
        const Bytes external = source["uri"] ? m_file.ReadUri(source["uri"]) : Bytes();
        const ByteView content = source["uri"] ? external : m_file.ReadView(source["bufferView"]);
        const Ref<Texture2D> texture =
            Owned(Texture2D::FromPixels(image::Decode(content), true), source, "texture", m_textures.size());
        if (field["sampler"]) {
            constexpr int kNearest = 9728;
            const Field sampler = m_file.Lookup("samplers", field["sampler"]);
            texture->wrapModeU = WrapModeOf(sampler["wrapS"]);
            texture->wrapModeV = WrapModeOf(sampler["wrapT"]);
            // Only the magnification filter decides; a missing one gives bilinear.
            texture->filterMode =
                sampler["magFilter"].IndexOr(0) == kNearest ? FilterMode::Point : FilterMode::Bilinear;
        }
        return texture;
    }

    Ref<Material> LoadMaterial(const Field& field) {
        const Field reference = field["extras"]["material"];
        const std::string path = reference.TextOr("");
        try {
            // The material belongs to the run that loads its file, so it is not passed to Owned.
            return Cast<Material>(m_import.Load(path, TypeOf<Material>()));
        } catch (const Error& error) {
            // Raised again through the field, so that the message also tells where in the model
            // the reference stands.
            reference.Fail(error.what());
        }
    }

    Ref<Material> BuildMaterial(const Field& field) {
        // The mere presence of the extension counts, whatever it contains.
        const bool unlit = static_cast<bool>(field["extensions"]["KHR_materials_unlit"]);
        const Ref<Material> material = Owned(New<Material>(*Shader::Find(unlit ? "Morvane/Unlit" : "Morvane/Lit")),
                                             field, "material", m_materials.size());
        const Field surface = field["pbrMetallicRoughness"];
        const std::vector<float> color = surface["baseColorFactor"].NumbersOr({1, 1, 1, 1});
        // glTF gives the factor in linear space.
        material->set_color(Color(color[0], color[1], color[2], color[3]).gamma());
        if (surface["baseColorTexture"])
            material->set_mainTexture(Pick(m_textures, surface["baseColorTexture"]["index"]));
        return material;
    }

    /// Appends an attribute of the primitive whose vertices begin at `first`.
    template <class T, class Convert>
    void AppendChannel(std::vector<T>& channel, const Field& accessor, int width, const Geometry& geometry,
                       size_t first, T filler, Convert convert) {
        if (accessor) {
            const std::vector<float> numbers = m_file.ReadFloats(accessor, width);
            // `vertices` already holds this primitive's positions, so the difference is the number
            // of its own vertices.
            if (numbers.size() / width != geometry.vertices.size() - first)
                accessor.Fail("does not have an element for each vertex");
            // Fills the gap left by earlier primitives. If the first has 4 vertices without uv and
            // the second 3 with it, the channel grows to 4 fillers and then to 7 elements.
            channel.resize(first, filler);
            for (size_t at = 0; at < numbers.size(); at += width)
                channel.push_back(convert(&numbers[at]));
        } else if (!channel.empty()) {
            // The opposite case: earlier primitives have the channel and this one does not. A
            // channel that nobody has used so far stays empty.
            channel.resize(geometry.vertices.size(), filler);
        }
    }

    void AppendVertices(Geometry& geometry, const Field& attributes) {
        // Positions come first, because each AppendChannel below measures its data against the
        // number of vertices added here.
        const size_t first = geometry.vertices.size();
        const std::vector<float> positions = m_file.ReadFloats(attributes["POSITION"], 3);
        for (size_t at = 0; at < positions.size(); at += 3)
            geometry.vertices.push_back(Mirrored(&positions[at]));

        geometry.lacksNormals |= !attributes["NORMAL"];
        AppendChannel(geometry.normals, attributes["NORMAL"], 3, geometry, first, Vector3::up, &Mirrored);
        // Besides x, the sign in w is turned round, since a mirrored space reverses the side on
        // which the bitangent lies.
        AppendChannel(geometry.tangents, attributes["TANGENT"], 4, geometry, first, Vector4(1, 0, 0, 1),
                      [](const float* v) { return Vector4(-v[0], v[1], v[2], -v[3]); });
        AppendChannel(geometry.uv, attributes["TEXCOORD_0"], 2, geometry, first, Vector2::zero, &Flipped);
        AppendChannel(geometry.uv2, attributes["TEXCOORD_1"], 2, geometry, first, Vector2::zero, &Flipped);
        const Field colors = attributes["COLOR_0"];
        // Colours may come with three or four numbers; with three, alpha is 1.
        const int width = colors && m_file.WidthOf(colors) == 3 ? 3 : 4;
        AppendChannel(geometry.colors, colors, width, geometry, first, Color::white,
                      [width](const float* v) { return Color(v[0], v[1], v[2], width == 4 ? v[3] : 1.0f); });
        const Field joints = attributes["JOINTS_0"];
        if (joints && !attributes["WEIGHTS_0"])
            joints.Fail("comes without WEIGHTS_0");
        // Joints and weights are separate accessors but make one BoneWeight. The converter below
        // is called once a vertex in order and moves through `indices` in step: vertex 2 reads
        // numbers 8 to 11.
        std::vector<float> indices = joints ? m_file.ReadFloats(joints, 4) : std::vector<float>();
        AppendChannel(geometry.boneWeights, attributes["WEIGHTS_0"], 4, geometry, first, BoneWeight{},
                      [&, at = size_t{0}](const float* w) mutable {
                          const float* j = &indices.at(at);
                          at += 4;
                          return BoneWeight{static_cast<int>(j[0]),
                                            static_cast<int>(j[1]),
                                            static_cast<int>(j[2]),
                                            static_cast<int>(j[3]),
                                            w[0],
                                            w[1],
                                            w[2],
                                            w[3]};
                      });
    }

    void AppendTargets(Geometry& geometry, const Field& primitive, size_t first) {
        const std::vector<Field> targets = primitive["targets"].Elements();
        // The first primitive sets the number of targets, and the later ones must match it.
        if (first == 0)
            geometry.targetVertices.resize(targets.size()), geometry.targetNormals.resize(targets.size());
        if (targets.size() != geometry.targetVertices.size())
            primitive["targets"].Fail("each primitive of a mesh must have the same morph targets");
        for (size_t index = 0; index < targets.size(); ++index) {
            AppendChannel(geometry.targetVertices[index], targets[index]["POSITION"], 3, geometry, first, Vector3::zero,
                          &Mirrored);
            // Position offsets always reach the full vertex count, even for a target without any.
            // Normal offsets may stay empty.
            geometry.targetVertices[index].resize(geometry.vertices.size());
            AppendChannel(geometry.targetNormals[index], targets[index]["NORMAL"], 3, geometry, first, Vector3::zero,
                          &Mirrored);
        }
    }

    void AppendPrimitive(Geometry& geometry, const Field& primitive) {
        const int first = static_cast<int>(geometry.vertices.size());
        AppendVertices(geometry, primitive["attributes"]);
        AppendTargets(geometry, primitive, static_cast<size_t>(first));
        const int count = static_cast<int>(geometry.vertices.size()) - first;

        // A primitive without indices uses its vertices in order: 0, 1, 2 and so on.
        std::vector<int> indices(static_cast<size_t>(count));
        std::iota(indices.begin(), indices.end(), 0);
        if (primitive["indices"])
            indices = m_file.ReadIndices(primitive["indices"]);
        for (int& index : indices) {
            // Checked before the shift, while the index still counts within its own primitive;
            // afterwards a wrong one could hit a vertex of another primitive.
            if (index < 0 || index >= count)
                primitive["indices"].Fail("names a vertex that does not exist");
            // With 4 vertices from earlier primitives, index 2 becomes 6.
            index += first;
        }
        const MeshTopology topology = TopologyOf(primitive["mode"]);
        // Mirroring reverses the winding, so (0, 1, 2) becomes (0, 2, 1) to keep the front side in
        // front. Indices left over after the last full triangle are not touched.
        for (size_t at = 0; topology == MeshTopology::Triangles && at + 2 < indices.size(); at += 3)
            std::swap(indices[at + 1], indices[at + 2]);
        geometry.subMeshes.emplace_back(topology, std::move(indices));
    }

    Ref<Mesh> BuildMesh(const Field& field) {
        Geometry geometry;
        for (const Field& primitive : field["primitives"].Elements())
            AppendPrimitive(geometry, primitive);

        // Owned before it is filled, so that the import destroys it if filling fails.
        const Ref<Mesh> mesh = Owned(New<Mesh>(), field, "mesh", m_meshes.size());
        try {
            Fill(*mesh, geometry);
            const Field names = field["extras"]["targetNames"];
            for (size_t index = 0; index < geometry.targetVertices.size(); ++index) {
                // Each target is one frame at a weight of 100, which is why glTF weights are
                // multiplied by 100 elsewhere. The fallback name has to equal the one in ShapesOf,
                // or clips would not find their shapes.
                mesh->AddBlendShapeFrame(names.At(static_cast<int>(index)).TextOr("shape" + std::to_string(index)),
                                         100.0f, geometry.targetVertices[index], geometry.targetNormals[index], {});
            }
        } catch (const Error& error) {
            field.Fail(error.what());
        }
        return mesh;
    }

    static void Fill(Mesh& mesh, const Geometry& geometry) {
        mesh.set_vertices(geometry.vertices);
        mesh.set_normals(geometry.normals);
        mesh.set_tangents(geometry.tangents);
        mesh.set_colors(geometry.colors);
        mesh.set_uv(geometry.uv);
        mesh.set_uv2(geometry.uv2);
        // The count has to be set before SetIndices can address the submeshes.
        mesh.set_subMeshCount(static_cast<int>(geometry.subMeshes.size()));
        for (int index = 0; index < std::ssize(geometry.subMeshes); ++index)
            mesh.SetIndices(geometry.subMeshes[index].second, geometry.subMeshes[index].first, index);
        // Follows the indices, because normals are computed from the triangles. One primitive
        // without normals is enough to have them recalculated.
        if (geometry.lacksNormals)
            mesh.RecalculateNormals();
        mesh.set_boneWeights(geometry.boneWeights);
    }

    std::vector<Ref<Material>> MaterialsOf(const Field& meshIndex) {
        std::vector<Ref<Material>> materials;
        // One material for each primitive, repeated if several share it, so that the list lines up
        // with the submeshes.
        for (const Field& primitive : m_file.Lookup("meshes", meshIndex)["primitives"].Elements())
            materials.push_back(primitive["material"] ? Pick(m_materials, primitive["material"])
                                                      : Material::defaultMaterial());
        return materials;
    }

    void AddRenderer(SceneObject& object, const Field& meshIndex) {
        object.AddComponent<MeshFilter>()->sharedMesh = Pick(m_meshes, meshIndex);
        object.AddComponent<MeshRenderer>()->set_sharedMaterials(MaterialsOf(meshIndex));
    }

    /// A mesh node with a skin, whose bones are set once every node is placed.
    void AddSkinnedRenderer(SceneObject& object, const Field& node) {
        const Ref<SkinnedMeshRenderer> renderer = object.AddComponent<SkinnedMeshRenderer>();
        renderer->set_sharedMaterials(MaterialsOf(node["mesh"]));
        Ref<Mesh> mesh = Pick(m_meshes, node["mesh"]);
        const Field skin = m_file.Lookup("skins", node["skin"]);
        const int joints = skin["joints"].Count();
        // Without matrices in the file, glTF takes the identity for each joint.
        std::vector<Matrix4x4> bindposes(static_cast<size_t>(joints), Matrix4x4::identity);
        if (skin["inverseBindMatrices"]) {
            const std::vector<float> numbers = m_file.ReadFloats(skin["inverseBindMatrices"], 16);
            if (numbers.size() != bindposes.size() * 16)
                skin["inverseBindMatrices"].Fail("does not have a matrix for each joint");
            for (size_t joint = 0; joint < bindposes.size(); ++joint)
                bindposes[joint] = MirroredMatrix(numbers, joint * 16);
        }
        for (const BoneWeight& weight : mesh->boneWeights()) {
            // With 3 joints the indices 0 to 2 are valid. All four slots are checked, including
            // those with a weight of 0.
            if (std::max({weight.boneIndex0, weight.boneIndex1, weight.boneIndex2, weight.boneIndex3}) >= joints)
                node["skin"].Fail("has fewer joints than the mesh's JOINTS_0 names");
        }
        // Bind poses are stored in the mesh, so the first node sets them and later nodes with
        // equal poses share it. A copy does not enter m_meshes, so further nodes are still
        // compared with the original.
        if (!mesh->bindposes().empty() && mesh->bindposes() != bindposes) {
            // Another skin binds the same mesh differently: this node gets a copy of its own.
            mesh = InstantiateAs(*mesh);
            m_import.Own(*mesh);
        }
        mesh->set_bindposes(bindposes);
        renderer->sharedMesh = mesh;
        // The node's weights go before those of the mesh; if neither has them, every shape starts
        // at 0.
        const std::vector<float> weights =
            (node["weights"] ? node : m_file.Lookup("meshes", node["mesh"]))["weights"].NumbersOr(
                std::vector<float>(static_cast<size_t>(mesh->blendShapeCount())));
        for (int shape = 0; shape < mesh->blendShapeCount() && shape < std::ssize(weights); ++shape)
            renderer->SetBlendShapeWeight(shape, weights[static_cast<size_t>(shape)] * 100.0f);
        // The bones may be nodes that are not built yet, so binding waits for BindSkins.
        m_skins.push_back({renderer, skin});
    }

    void BindSkins(const std::map<int, Ref<Transform>>& byNode) {
        for (const auto& [renderer, skin] : m_skins) {
            std::vector<Ref<Transform>> bones;
            for (const Field& joint : skin["joints"].Elements()) {
                const auto found = byNode.find(joint.Index());
                if (found == byNode.end())
                    joint.Fail("is not a node of the scene");
                // The order of the joints is kept, since bone weights and bind poses refer to
                // bones by position.
                bones.push_back(found->second);
            }
            renderer->set_bones(bones);
            const auto root = byNode.find(skin["skeleton"].IndexOr(-1));
            // Without a usable "skeleton" the first joint serves as the root bone, and a skin
            // without joints has none.
            renderer->set_rootBone(root != byNode.end() ? root->second : bones.empty() ? nullptr : bones.front());
        }
    }

    void BuildNodes(Transform& root) {
        // Runs parallel to the hierarchy list, as `parent` is a position in it; parents therefore
        // have to come before their children.
        std::vector<std::pair<Ref<Transform>, int>> placed;
        std::map<int, Ref<Transform>> byNode;
        for (const gltf::File::Node& node : m_file.Hierarchy()) {
            // The model's root counts as depth 1, so a node directly under it is stored with depth
            // 2.
            const auto [parent, depth] = node.parent < 0 ? std::pair(Ref(&root), 1) : placed[node.parent];
            if (depth + 1 >= Transform::MaxDepth)
                node.field.Fail("lies too deep");
            const Ref<SceneObject> object = SceneObject::CreateDetached(node.name);
            // Attached at once, so that destroying the root after an error takes this object
            // along. Place then sets values relative to the parent.
            object->transform().SetParent(parent, false);
            placed.emplace_back(&object->transform(), depth + 1);
            Place(object->transform(), node.field);
            // Keyed by the index in the file, which is how skins name their joints.
            byNode[node.index] = &object->transform();
            if (node.field["mesh"] && node.field["skin"])
                AddSkinnedRenderer(*object, node.field);
            else if (node.field["mesh"])
                AddRenderer(*object, node.field["mesh"]);
        }
        BindSkins(byNode);
    }

    // Held by reference, so the import has to outlive the builder.
    Import& m_import;
    gltf::File m_file;
    std::vector<Ref<Texture>> m_textures;
    std::vector<Ref<Material>> m_materials;
    std::vector<Ref<Mesh>> m_meshes;
    std::vector<std::pair<Ref<SkinnedMeshRenderer>, Field>> m_skins;
};

Ref<Object> ImportModel(Import& import) {
    // Builds the whole model whatever type was asked for; Store::Loaded::Pick then finds a mesh,
    // material or texture among the owned objects.
    return ModelBuilder(import).Build();
}

// All four registrations share one function, and Store::Load compares that function when it looks
// for an earlier run. A mesh asked for after its model thus comes from the same import.
const Importer kModels({".gltf", ".glb"}, typeInfoOf<SceneObject>, &ImportModel, 0);
const Importer kMeshes({".gltf", ".glb"}, typeInfoOf<Mesh>, &ImportModel, 1);
const Importer kMaterials({".gltf", ".glb"}, typeInfoOf<Material>, &ImportModel, 2);
const Importer kTextures({".gltf", ".glb"}, typeInfoOf<Texture2D>, &ImportModel, 3);

} // namespace
} // namespace assets
