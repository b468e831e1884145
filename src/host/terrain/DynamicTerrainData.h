#pragma once

#include "engine/assets/TextAsset.h"
#include "engine/graphics/Material.h"
#include "engine/terrain/TerrainData.h"
#include "host/terrain/DetailLayers.h"
#include "host/terrain/Heightmap.h"

/// A terrain snapshot: the settings, detail prototypes, heights and density layers of an authored terrain, kept as a
/// BSON document in `data` and read back once at run time.
class DynamicTerrainData final : public RefCounted {
public:
    /// The authoring copy of one detail prototype.
    class DetailPrototypeData final : public RefCounted {
    public:
        Ref<SceneObject> prototype;
        Ref<Texture2D> prototypeTexture;
        Color healthyColor{0.2627451f, 0.9764706f, 0.1647059f, 1.0f};
        Color dryColor{0.8039216f, 0.7372549f, 0.1019608f, 1.0f};
        float minWidth = 1.0f;
        float maxWidth = 2.0f;
        float minHeight = 1.0f;
        float maxHeight = 2.0f;
        float noiseSpread = 0.1f;
        float bendFactor = 0.1f;
        DetailRenderMode renderMode = DetailRenderMode::Grass;
        bool usePrototypeMesh = false;

        void From(const DetailPrototype& detailPrototype);
        Ref<DetailPrototype> To() const;
        /// All twelve fields equal: the template and the texture by identity, colours and floats exactly.
        bool Equals(const DetailPrototypeData& other) const;
        bool Equals(const DetailPrototype& other) const;
        /// h = h * 397 ^ the next field's hash, in the order of the fields; a missing object hashes as 0.
        int GetHashCode() const;
    };

    /// The snapshot document; may be absent.
    Ref<TextAsset> data;
    std::string name;
    /// World units.
    Vector3 size;
    float detailObjectDensity = 0.0f;
    float detailObjectDistance = 0.0f;
    int detailResolution = 0;
    /// Carried for scripts; nothing here writes them.
    int detailWidth = 0;
    int detailHeight = 0;
    int detailPatchCount = 0;
    int detailResolutionPerPatch = 0;
    float treeDistance = 0.0f;
    float treeBillboardDistance = 0.0f;
    int heightmapResolution = 0;
    Ref<Heightmap> heightmap;
    List<Ref<DetailPrototypeData>> detailPrototypeDatas;
    /// One a kept prototype, by index.
    Array<Ref<Material>> detailPrototypeMaterails = nullptr;
    Ref<DetailLayers> detailLayers;

    /// Built from `detailPrototypeDatas` when there is none, and kept.
    PROPERTY List<Ref<DetailPrototype>> detailPrototypes();
    PROPERTY void set_detailPrototypes(const List<Ref<DetailPrototype>>& value);
    PROPERTY bool isResumed() const;

    /// Reads `data` once. A document that does not parse, lacks a required key or declares sizes beyond the limits
    /// raises its error, changes nothing and is not read again.
    void ResumeData();
    Array2D<int> GetDetailLayer(int layer) const;
    Array2D<float> GetHeights() const;
    /// The world height under a position in the terrain's own space.
    float SampleHeight(Vector3 position) const;

    /// Whether the template is an obstacle marker: its name starts with "obstacle" in any case.
    static bool IsTerrainDetailObstacle(const Ref<SceneObject>& prototype);
    /// Both absent, or of one length with each pair both absent or equal.
    static bool IsDetailPrototypeItemsEquals(const List<Ref<DetailPrototypeData>>& records,
                                             const List<Ref<DetailPrototype>>& prototypes);
    static Ref<Heightmap> GenerateHeightmap(const TerrainData& terrainData);
    /// The layers of the prototypes that are not obstacles, in their order.
    static Ref<DetailLayers> GenerateDetailLayers(const TerrainData& terrainData);
    /// The snapshot document of the terrain, with the heightmap and the detail layers that it holds.
    static Bytes ToBytes(const Terrain& terrain, const TerrainData& terrainData, Out<Ref<Heightmap>> heightmap,
                         Out<Ref<DetailLayers>> detailLayers);

    /// Captures a terrain into this record and makes its document; true when a setting, a prototype or a material
    /// changed.
    bool FillData(const Terrain& terrain, const TerrainData& terrainData,
                  const Array<Ref<Material>>& prototypeMaterials, Out<Bytes> bytes);

private:
    List<Ref<DetailPrototype>> _detailPrototypes = nullptr;
    bool _isResumed = false;
};
