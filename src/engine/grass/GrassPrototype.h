#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/DataAsset.h"
#include "engine/terrain/DetailPrototype.h"

class TerrainSettings;

/// One kind of grass: what a tuft looks like, and how tufts differ.
class GrassPrototype : public DataAsset {
public:
    static constexpr int MaxQuads = 16;

    /// A tuft of size 1 with its foot at the origin; without one, quads are drawn.
    Ref<Mesh> prototypeMesh;
    /// The template of the terrain detail that it was made from, if any.
    Ref<SceneObject> prototype;
    Ref<Texture2D> prototypeTexture;
    /// Without one, "Morvane/Grass" is used.
    Ref<Material> customMaterial;
    /// Upright quads at even angles, when `useCrossQuads` is set; one quad otherwise.
    int quadCount = 1;
    bool useCrossQuads = false;
    int prototypeIndex = 0;
    DetailRenderMode detailRenderMode = DetailRenderMode::GrassBillboard;
    /// A billboard faces the camera's position instead of its image plane.
    bool billboardFaceCamPos = false;
    Color detailHealthyColor = Color::white;
    Color detailDryColor = Color::white;
    /// Patches of healthy and dry grass a metre.
    float noiseSpread = 0.1f;
    /// Least and greatest width, then least and greatest height, in metres.
    Vector4 detailScale{1.0f, 1.0f, 1.0f, 1.0f};
    /// What a gust tints the grass with.
    Color windWaveTintColor = Color::white;
    bool isShadowCasting = false;
    /// Metres from the camera within which it is drawn.
    float maxDistance = 125.0f;
    /// The share of the tufts that grow.
    float detailDensity = 1.0f;

    /// The material that it is drawn with.
    PROPERTY Ref<Material> runtimeMaterial();
    PROPERTY bool isBillboard() const;

    /// `prototypeMesh`, or a new mesh of its quads.
    Ref<Mesh> MakeMesh() const;

    /// One for a terrain's detail: its template's mesh when it uses it, else `quadCount` crossed quads of its
    /// texture, with its colours and sizes and the settings' distance and density.
    static Ref<GrassPrototype> FromDetail(const DetailPrototype& detail, int quadCount, const TerrainSettings& settings,
                                          int index);

private:
    Ref<Material> m_defaultMaterial;
};
