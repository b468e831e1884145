/*
 * Supplies the mesh and material of one kind of grass, and builds such a kind from a terrain
 * detail. A mesh or material that was assigned takes precedence; otherwise quads are built and a
 * default material is made on demand. `FromDetail` fills the fields that `MakeMesh` and
 * `isBillboard` later decide by.
 */
#include "engine/grass/GrassPrototype.h"

#include "core/Format.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/grass/TerrainSettings.h"

Ref<Material> GrassPrototype::runtimeMaterial() {
    if (customMaterial)
        return customMaterial;
    // Made once and then shared by later calls. It takes the name that the prototype has at that
    // moment. `customMaterial` is looked at first on each call, so setting it later still takes
    // effect.
    if (!m_defaultMaterial) {
        m_defaultMaterial = New<Material>(*Shader::Find("Morvane/Grass"));
        m_defaultMaterial->set_name(name());
    }
    return m_defaultMaterial;
}

bool GrassPrototype::isBillboard() const {
    return detailRenderMode == DetailRenderMode::GrassBillboard && !useCrossQuads && !prototypeMesh;
}

Ref<Mesh> GrassPrototype::MakeMesh() const {
    if (prototypeMesh)
        return prototypeMesh;
    const int quads = useCrossQuads ? Mathf::Clamp(quadCount, 1, MaxQuads) : 1;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    for (int quad = 0; quad < quads; ++quad) {
        // The angles divide half a turn, because a quad reaches to both sides of the axis and a
        // full turn would lay quads over one another. Three quads stand at 0, 60 and 120 degrees.
        const float angle = Mathf::PI * static_cast<float>(quad) / static_cast<float>(quads);
        const Vector3 half = Vector3(Mathf::Cos(angle), 0.0f, Mathf::Sin(angle)) * 0.5f;
        const int first = quad * 4;
        // Bottom and top on one side, then top and bottom on the other. The first quad runs from
        // (-0.5, 0, 0) to (0.5, 1, 0), so it has size 1 and its foot at the origin, ready to be
        // scaled by the instance matrix.
        vertices.insert(vertices.end(), {-half, Vector3::up - half, Vector3::up + half, half});
        uvs.insert(uvs.end(), {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
        // Four vertices a quad: the second one starts at 4 and has the triangles 4, 5, 6 and 4, 6,
        // 7.
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    Ref<Mesh> mesh = New<Mesh>();
    mesh->set_vertices(vertices);
    // Grass is lit like the ground that it stands on.
    mesh->set_normals(std::vector<Vector3>(vertices.size(), Vector3::up));
    mesh->set_uv(uvs);
    mesh->set_triangles(triangles);
    return mesh;
}

Ref<GrassPrototype> GrassPrototype::FromDetail(const DetailPrototype& detail, int quadCount,
                                               const TerrainSettings& settings, int index) {
    auto grass = New<GrassPrototype>();
    grass->prototype = detail.prototype;
    grass->prototypeTexture = detail.prototypeTexture;
    // If the template has no mesh filter, `prototypeMesh` stays null and the kind falls back to
    // quads.
    if (detail.usePrototypeMesh && detail.prototype) {
        if (const Ref<MeshFilter> filter = detail.prototype->GetComponentInChildren<MeshFilter>(true))
            grass->prototypeMesh = filter->sharedMesh;
    }
    // A count of 0 becomes 1 and leaves a single quad; 40 becomes 16 crossed ones.
    grass->quadCount = Mathf::Clamp(quadCount, 1, MaxQuads);
    grass->useCrossQuads = grass->quadCount > 1;
    grass->prototypeIndex = index;
    grass->detailRenderMode = detail.renderMode;
    grass->detailHealthyColor = detail.healthyColor;
    grass->detailDryColor = detail.dryColor;
    grass->noiseSpread = detail.noiseSpread;
    grass->detailScale = {detail.minWidth, detail.maxWidth, detail.minHeight, detail.maxHeight};
    grass->windWaveTintColor = Color::Lerp(detail.healthyColor, detail.dryColor, 0.5f);
    grass->maxDistance = settings.maxDetailDistance;
    grass->detailDensity = settings.detailDensity;
    // The texture names the kind before the template does. A texture called Fern at index 3 gives
    // "Detail_3_Fern"; with neither source it is "Detail_3_Grass".
    const Object* source =
        detail.prototypeTexture ? static_cast<const Object*>(detail.prototypeTexture.get()) : detail.prototype.get();
    grass->set_name(text::Format("Detail_{0}_{1}", index, source ? source->name() : std::string("Grass")));
    return grass;
}
