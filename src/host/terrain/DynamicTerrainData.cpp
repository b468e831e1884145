/*
 * Keeps a snapshot of a terrain that can be saved and brought back. `FillData` copies the settings
 * of a live terrain, tells whether they differed and hands out the bytes made by `ToBytes`;
 * `ResumeData` reads such a document from `data` and fills the same settings. Detail prototypes
 * are held both as records and as engine objects, the latter being built from the records on
 * demand. Obstacle prototypes are left out of the records and the density layers alike, so that
 * one index fits both.
 */
#include "host/terrain/DynamicTerrainData.h"

#include <bit>

#include "core/Text.h"
#include "engine/io/Gzip.h"
#include "host/services/json/JsonValueExtension.h"

namespace {

using Json = JsonValueExtension;
using Record = DynamicTerrainData::DetailPrototypeData;

// Two type parameters let the same test serve record against record and record against engine
// prototype. The colours are left to `RecordEquals`, as their `==` is too lenient here.
template <class A, class B>
bool FieldsEqual(const A& a, const B& b) {
    return a.prototype == b.prototype && a.prototypeTexture == b.prototypeTexture && a.minWidth == b.minWidth &&
           a.maxWidth == b.maxWidth && a.minHeight == b.minHeight && a.maxHeight == b.maxHeight &&
           a.noiseSpread == b.noiseSpread && a.bendFactor == b.bendFactor && a.renderMode == b.renderMode &&
           a.usePrototypeMesh == b.usePrototypeMesh;
}

/// Colours compare exactly here, not within the tolerance of their `==`.
bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

template <class A, class B>
bool RecordEquals(const A& a, const B& b) {
    return FieldsEqual(a, b) && Same(a.healthyColor, b.healthyColor) && Same(a.dryColor, b.dryColor);
}

int HashOf(float value) {
    return std::bit_cast<int>(value);
}

int HashOf(Color color) {
    // Shifts as unsigned, so bits leaving the top are simply dropped, whatever the sign of the
    // hash.
    const auto shift = [](int hash, int by) { return static_cast<int>(static_cast<uint32_t>(hash) << by); };
    // Each channel is shifted differently, because equal channels would otherwise cancel out under
    // XOR: a colour with r = g = b = a would hash to 0.
    return HashOf(color.r) ^ shift(HashOf(color.g), 2) ^ (HashOf(color.b) >> 2) ^ (HashOf(color.a) >> 1);
}

// Goes by the identity of the object, not its content; an absent object counts as 0.
int HashOf(const Ref<Object>& object) {
    return object ? object->GetInstanceID() : 0;
}

/// `ItemEquals` of the map's constants: both absent, or of one length and equal pair by pair, an absent item
/// in the first list being unequal.
bool ItemEquals(const List<Ref<Record>>& list, const List<Ref<Record>>& other) {
    if (!list || !other)
        return !list && !other;
    if (list.Count() != other.Count())
        return false;
    for (int i = 0; i < list.Count(); ++i) {
        const Ref<Record>& item = list.items()[i];
        const Ref<Record>& otherItem = other.items()[i];
        if (!item || !otherItem || !item->Equals(*otherItem))
            return false;
    }
    return true;
}

} // namespace

// The same twelve fields appear in `From`, `To`, the comparison and the hash. A field added to one
// of them has to be added to the others, or it is lost in copying or ignored when changes are
// looked for. Objects are taken over by reference, not cloned.
void Record::From(const DetailPrototype& detailPrototype) {
    prototype = detailPrototype.prototype;
    prototypeTexture = detailPrototype.prototypeTexture;
    healthyColor = detailPrototype.healthyColor;
    dryColor = detailPrototype.dryColor;
    minWidth = detailPrototype.minWidth;
    maxWidth = detailPrototype.maxWidth;
    minHeight = detailPrototype.minHeight;
    maxHeight = detailPrototype.maxHeight;
    noiseSpread = detailPrototype.noiseSpread;
    bendFactor = detailPrototype.bendFactor;
    renderMode = detailPrototype.renderMode;
    usePrototypeMesh = detailPrototype.usePrototypeMesh;
}

// Makes a new engine object at each call, so changing a number or colour on it does not reach the
// record.
Ref<DetailPrototype> Record::To() const {
    auto made = New<DetailPrototype>();
    made->prototype = prototype;
    made->prototypeTexture = prototypeTexture;
    made->healthyColor = healthyColor;
    made->dryColor = dryColor;
    made->minWidth = minWidth;
    made->maxWidth = maxWidth;
    made->minHeight = minHeight;
    made->maxHeight = maxHeight;
    made->noiseSpread = noiseSpread;
    made->bendFactor = bendFactor;
    made->renderMode = renderMode;
    made->usePrototypeMesh = usePrototypeMesh;
    return made;
}

bool Record::Equals(const DetailPrototypeData& other) const {
    return RecordEquals(*this, other);
}

bool Record::Equals(const DetailPrototype& other) const {
    return RecordEquals(*this, other);
}

int Record::GetHashCode() const {
    const int fields[] = {HashOf(prototype),
                          HashOf(prototypeTexture),
                          HashOf(healthyColor),
                          HashOf(dryColor),
                          HashOf(minWidth),
                          HashOf(maxWidth),
                          HashOf(minHeight),
                          HashOf(maxHeight),
                          HashOf(noiseSpread),
                          HashOf(bendFactor),
                          static_cast<int>(renderMode),
                          usePrototypeMesh ? 1 : 0};
    int hash = 0;
    // Multiplying before the XOR makes the position of a field count: the fields 1, 2 give 397 ^ 2
    // = 399, while 2, 1 give 794 ^ 1 = 795. The product is meant to wrap round.
    for (const int field : fields)
        hash = number::WrappingMultiply(hash, 397) ^ field;
    return hash;
}

// Builds the engine objects on first use and then returns the kept list. An absent record stays in
// place as an absent prototype, so the indices still match those of the records.
List<Ref<DetailPrototype>> DynamicTerrainData::detailPrototypes() {
    if (!_detailPrototypes) {
        List<Ref<DetailPrototype>> built;
        if (detailPrototypeDatas) {
            for (const Ref<Record>& record : detailPrototypeDatas)
                built.Add(record ? record->To() : nullptr);
        }
        _detailPrototypes = built;
    }
    return _detailPrototypes;
}

// Replaces only the engine objects; the records stay as they are. Setting an absent list makes the
// next read build it from the records again.
void DynamicTerrainData::set_detailPrototypes(const List<Ref<DetailPrototype>>& value) {
    _detailPrototypes = value;
}

bool DynamicTerrainData::isResumed() const {
    return _isResumed;
}

void DynamicTerrainData::ResumeData() {
    // Without `data` the flag stays false, so a later call can still resume once there is some.
    if (!data || _isResumed)
        return;
    // Set before the document is read, so a document that throws is not read again by the next
    // call.
    _isResumed = true;
    const Ref<JObject> document = JObject::FromBson(data->bytes());
    // Everything is read into locals before the first member is assigned, so an exception while
    // reading leaves the previous values in place.
    const Ref<Heightmap> heights = Heightmap::LoadFromJObject(*document, "heightmapData");
    const Ref<DetailLayers> layers = DetailLayers::LoadFromJObject(*document, "detailLayersData");
    const std::optional<std::string> terrainName = Json::AsString(document->Get("terrainName"));
    const Vector3 terrainSize = Json::AsVector3(document->Get("terrainSize"));
    const float density = Json::AsFloat(document->Get("detailObjectDensity"));
    const float distance = Json::AsFloat(document->Get("detailObjectDistance"));
    const int resolution = Json::AsInt(document->Get("detailResolution"));
    const int patchCount = Json::AsInt(document->Get("detailPatchCount"));
    const int perPatch = Json::AsInt(document->Get("detailResolutionPerPatch"));
    const float trees = Json::AsFloat(document->Get("treeDistance"));
    const float billboards = Json::AsFloat(document->Get("treeBillboardDistance"));
    const int heightResolution = Json::AsInt(document->Get("heightmapResolution"));

    name = terrainName.value_or("");
    size = terrainSize;
    detailObjectDensity = density;
    detailObjectDistance = distance;
    detailResolution = resolution;
    detailPatchCount = patchCount;
    detailResolutionPerPatch = perPatch;
    treeDistance = trees;
    treeBillboardDistance = billboards;
    heightmapResolution = heightResolution;
    heightmap = heights;
    detailLayers = layers;
    // The kept list has to be dropped first, or the call below would return it unchanged. The
    // rebuilt list comes from the records already held, as the document carries no prototypes.
    _detailPrototypes = nullptr;
    detailPrototypes();
}

// Counts the stored layers, not the prototypes of the terrain: with grass, an obstacle and fern,
// layer 1 is the fern.
Array2D<int> DynamicTerrainData::GetDetailLayer(int layer) const {
    if (!detailLayers)
        throw NullError("the terrain snapshot has no detail layers");
    return detailLayers->GetDetailLayer(layer);
}

Array2D<float> DynamicTerrainData::GetHeights() const {
    if (!heightmap)
        throw NullError("the terrain snapshot has no heightmap");
    return heightmap->heights();
}

float DynamicTerrainData::SampleHeight(Vector3 position) const {
    if (!heightmap)
        throw NullError("the terrain snapshot has no heightmap");
    // Turns the position into a share of each side, z before x: 50 on a side of 200 gives 0.25. No
    // origin is subtracted, so the position has to be relative to the terrain's corner.
    return heightmap->GetInterpolatedHeight(position.z / size.z, position.x / size.x);
}

// Goes by the start of the name in any case: "Obstacle_rock" counts, "rock_obstacle" does not. A
// prototype without a scene object is no obstacle.
bool DynamicTerrainData::IsTerrainDetailObstacle(const Ref<SceneObject>& prototype) {
    return prototype && text::StartsWithIgnoreCase(prototype->name(), "obstacle");
}

bool DynamicTerrainData::IsDetailPrototypeItemsEquals(const List<Ref<DetailPrototypeData>>& records,
                                                      const List<Ref<DetailPrototype>>& prototypes) {
    if (!records || !prototypes)
        return !records && !prototypes;
    if (records.Count() != prototypes.Count())
        return false;
    for (int i = 0; i < records.Count(); ++i) {
        const Ref<Record>& record = records.items()[i];
        const Ref<DetailPrototype>& prototype = prototypes.items()[i];
        // If either item is absent, the pair differs only when the other one is present, so two
        // absent items match here, unlike in `ItemEquals`. Fields are compared only when both are
        // there.
        if (!record || !prototype ? record || prototype : !record->Equals(*prototype))
            return false;
    }
    return true;
}

Ref<Heightmap> DynamicTerrainData::GenerateHeightmap(const TerrainData& terrainData) {
    const int resolution = terrainData.heightmapResolution;
    return New<Heightmap>(resolution, terrainData.GetHeights(0, 0, resolution, resolution),
                          terrainData.heightmapScale());
}

Ref<DetailLayers> DynamicTerrainData::GenerateDetailLayers(const TerrainData& terrainData) {
    const int resolution = terrainData.detailResolution;
    List<Array2D<int>> layers;
    const List<Ref<DetailPrototype>> prototypes = terrainData.detailPrototypes;
    for (int i = 0; i < prototypes.Count(); ++i) {
        const Ref<DetailPrototype>& prototype = prototypes.items()[i];
        // Reads the layer by the terrain's index `i` but appends it at the next free place, which
        // closes the gaps left by skipped prototypes. The condition has to stay the same as in
        // `FillData`, or layers and records would drift apart.
        if (prototype && !IsTerrainDetailObstacle(prototype->prototype))
            layers.Add(terrainData.GetDetailLayer(0, 0, resolution, resolution, i));
    }
    return New<DetailLayers>(resolution, layers);
}

// Writes the keys that `ResumeData` reads, so a key renamed here must be renamed there. The
// density and distance settings come from the terrain component, the rest from its data.
Bytes DynamicTerrainData::ToBytes(const Terrain& terrain, const TerrainData& terrainData, Out<Ref<Heightmap>> heightmap,
                                  Out<Ref<DetailLayers>> detailLayers) {
    const Ref<Heightmap> heights = GenerateHeightmap(terrainData);
    const Ref<DetailLayers> layers = GenerateDetailLayers(terrainData);
    const auto document = New<JObject>();
    document->Set("terrainName", terrainData.name());
    document->Put("terrainSize", Json::ToJson(terrainData.size));
    // The widening to double is exact, so the float survives the way through the document.
    document->Set("detailObjectDensity", double{terrain.detailObjectDensity});
    document->Set("detailObjectDistance", double{terrain.detailObjectDistance});
    document->Set("detailResolution", terrainData.detailResolution);
    document->Set("detailPatchCount", terrainData.detailPatchCount);
    document->Set("detailResolutionPerPatch", terrainData.detailResolutionPerPatch);
    document->Set("treeDistance", double{terrain.treeDistance});
    document->Set("treeBillboardDistance", double{terrain.treeBillboardDistance});
    document->Set("heightmapResolution", terrainData.heightmapResolution);
    document->Set("heightmapData", Heightmap::ToBytes(*heights, true, true, gzip::kDefaultLevel));
    // The layers go in as a BSON document of their own, which `DetailLayers::LoadFromJObject`
    // unpacks on resuming.
    document->Set("detailLayersData", DetailLayers::ToBytes(*layers, true, gzip::kDefaultLevel));
    // The objects are handed out along with the bytes, so the caller can keep them without
    // decoding what was just encoded.
    heightmap = heights;
    detailLayers = layers;
    return document->ToBson();
}

bool DynamicTerrainData::FillData(const Terrain& terrain, const TerrainData& terrainData,
                                  const Array<Ref<Material>>& prototypeMaterials, Out<Bytes> bytes) {
    bool changed = false;
    const auto store = [&changed](auto& field, const auto& value) {
        // Assigns even when the values compare equal, so a `==` with a tolerance cannot leave a
        // slightly older value behind. The flag is only ever raised, so one difference is enough.
        if (!(field == value))
            changed = true;
        field = value;
    };
    store(name, terrainData.name());
    store(size, terrainData.size);
    store(detailObjectDensity, terrain.detailObjectDensity);
    store(detailObjectDistance, terrain.detailObjectDistance);
    store(detailResolution, terrainData.detailResolution);
    store(detailPatchCount, terrainData.detailPatchCount);
    store(detailResolutionPerPatch, terrainData.detailResolutionPerPatch);
    store(treeDistance, terrain.treeDistance);
    store(treeBillboardDistance, terrain.treeBillboardDistance);
    store(heightmapResolution, terrainData.heightmapResolution);

    List<Ref<Record>> records;
    List<Ref<DetailPrototype>> kept;
    for (const Ref<DetailPrototype>& prototype : terrainData.detailPrototypes) {
        // Skipped prototypes get neither a record nor a place in `kept`, which keeps the two lists
        // parallel.
        if (!prototype || IsTerrainDetailObstacle(prototype->prototype))
            continue;
        auto record = New<Record>();
        record->From(*prototype);
        records.Add(record);
        kept.Add(prototype);
    }
    // While the records are equal, the old ones and the engine objects that go with them stay in
    // use. An absent entry in the stored list always counts as a difference.
    if (!ItemEquals(records, detailPrototypeDatas)) {
        detailPrototypeDatas = records;
        // These are the terrain's own prototype objects, not copies made by `To`.
        _detailPrototypes = kept;
        changed = true;
    }

    // An absent array counts as one of length 0, so it empties the stored materials.
    const int materialCount = prototypeMaterials ? prototypeMaterials.Count() : 0;
    // A new length means a new array; the loop below then fills it slot by slot.
    if (!detailPrototypeMaterails || detailPrototypeMaterails.Count() != materialCount) {
        detailPrototypeMaterails = Array<Ref<Material>>::OfLength(materialCount);
        changed = true;
    }
    for (int i = 0; i < materialCount; ++i) {
        Ref<Material>& slot = detailPrototypeMaterails.items()[i];
        // Compares which material is referenced, so a change inside the same material is not
        // noticed.
        if (slot != prototypeMaterials.items()[i]) {
            slot = prototypeMaterials.items()[i];
            changed = true;
        }
    }

    Ref<Heightmap> heights;
    Ref<DetailLayers> layers;
    // Heights and densities are rebuilt at each call but not compared, so the bytes can differ
    // from the last ones while the result is false. The locals keep the old heightmap and layers
    // in place until `ToBytes` has returned.
    bytes = ToBytes(terrain, terrainData, heights, layers);
    heightmap = heights;
    detailLayers = layers;
    return changed;
}
