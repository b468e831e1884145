/*
 * Surrounds a followed transform with a block of detailed cloud tiles and a ring of simple ones,
 * and scrolls cloud textures. CloudMap builds its tiles once in Awake; afterwards Update only
 * moves them, when the followed transform enters a tile other than the centre one. Two separate
 * components animate materials: one scrolls a texture by time, the other keeps its mesh with the
 * camera and shifts the pattern by the camera's travel.
 */
#include "host/world/clouds/CloudMap.h"

#include "core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "host/world/clock/NativeEnvTime.h"

namespace {

/// The detailed tiles form a 3 x 3 block, the simple ones the 7 x 7 block around it.
constexpr int kDetailedSide = 3;
constexpr int kSimpleSide = 7;
constexpr float kHalfTile = CloudMap::TileSpacing / 2.0f;

} // namespace

Ref<CloudMap> CloudMap::Instance() {
    // A destroyed map is no instance, though it is not freed yet.
    const Ref<CloudMap> map = _instance.Lock();
    return map ? map : nullptr;
}

Ref<Material> CloudMap::runtimeMaterial() const {
    return _runtimeMaterial;
}

// Tests x and z only, so height does not matter. The lower edges count and the upper ones do not,
// so a point on the border of two neighbouring tiles belongs to just one of them.
bool CloudMap::IsInCloud(Vector3 wsPos, SceneObject& cloudObject) {
    const Vector3 tile = cloudObject.transform().position();
    return wsPos.x >= tile.x - kHalfTile && wsPos.x < tile.x + kHalfTile && wsPos.z >= tile.z - kHalfTile &&
           wsPos.z < tile.z + kHalfTile;
}

void CloudMap::Awake() {
    if (!Instance())
        _instance = this;
    clouds = MakeTiles(cloudPrefab, all);
    centerPos = Vector3(0.0f, Cloud_high, 0.0f);
    // The copied tiles are children of the map, so it has to be in place before they get world
    // positions; moving it later would drag them along.
    transform().set_position(centerPos);
    LayoutDetailed();
    cloudSimples = MakeTiles(cloudPrefabSimple, simpleAll);
    LayoutSimple();
    roundTrans = transform().Find("round");
    FindRuntimeMaterial();
    NativeEnvTime::ResetEnvLocation();
}

void CloudMap::Update() {
    if (MoveTrans) {
        const Vector3 followed = MoveTrans->position();
        for (const Ref<SceneObject>& tile : clouds.items()) {
            if (!tile || !IsInCloud(followed, *tile))
                continue;
            // Copied before the layout runs, because that moves this very tile. If no detailed
            // tile holds the followed position, the layout stays as it is.
            const Vector3 tileCenter = tile->transform().position();
            if (tileCenter != centerPos) {
                centerPos = tileCenter;
                LayoutDetailed();
                LayoutSimple();
            }
            break;
        }
    }
    if (MoveTrans && roundTrans)
        roundTrans->set_position(MoveTrans->position());
}

void CloudMap::OnDestroy() {
    // A map that never became the instance must not clear the registration of the one that did.
    if (_instance.Lock().get() == this)
        _instance = nullptr;
}

/// The template is the first tile; the others are its copies under the map, placed locally as it is.
Array<Ref<SceneObject>> CloudMap::MakeTiles(const Ref<SceneObject>& prefab, int count) {
    // A negative count gives no tiles. Without a template the entries stay null, and the layouts
    // skip them.
    Array<Ref<SceneObject>> tiles = Array<Ref<SceneObject>>::OfLength(std::max(count, 0));
    if (!prefab)
        return tiles;
    for (int index = 0; index < tiles.Count(); ++index)
        tiles[index] = index == 0 ? prefab : InstantiateAs(*prefab, Ref<Transform>(&transform()), false);
    return tiles;
}

void CloudMap::LayoutDetailed() {
    for (int index = 0; index < clouds.Count(); ++index) {
        if (const Ref<SceneObject> tile = clouds[index]) {
            // Rows run from high x to low x, then from high z to low z. Index 5 is column 2, row
            // 1: one spacing below the centre in x and level with it in z. Index 4 is the centre
            // tile.
            const float x = centerPos.x + TileSpacing - static_cast<float>(index % kDetailedSide) * TileSpacing;
            const float z = centerPos.z + TileSpacing - static_cast<float>(index / kDetailedSide) * TileSpacing;
            tile->transform().set_position({x, Cloud_high, z});
        }
    }
}

void CloudMap::LayoutSimple() {
    constexpr float kReach = TileSpacing * (kSimpleSide / 2);
    int next = 0;
    // Walks the cells of the 7 x 7 block and passes over the inner 3 x 3, so points and tiles are
    // counted separately. Point 0 lies three spacings out on both axes; point 16 (column 2, row 2)
    // is the first inner cell.
    for (int point = 0; point < all + simpleAll && next < cloudSimples.Count(); ++point) {
        const float x = centerPos.x + kReach - static_cast<float>(point % kSimpleSide) * TileSpacing;
        const float z = centerPos.z + kReach - static_cast<float>(point / kSimpleSide) * TileSpacing;
        const bool inner = x >= centerPos.x - TileSpacing && x <= centerPos.x + TileSpacing &&
                           z >= centerPos.z - TileSpacing && z <= centerPos.z + TileSpacing;
        if (inner)
            continue;
        if (const Ref<SceneObject> tile = cloudSimples[next])
            tile->transform().set_position({x, Cloud_high - 1.0f, z});
        // A null tile still uses up its cell, so the others keep their places.
        ++next;
    }
}

void CloudMap::FindRuntimeMaterial() {
    if (transform().childCount() == 0) {
        logging::Error("空战云子级获取失败");
        return;
    }
    const Ref<Renderer> renderer = transform().GetChild(0).gameObject().GetComponent<Renderer>();
    if (!renderer) {
        logging::Error("空战云渲染获取失败");
        return;
    }
    _runtimeMaterial = renderer->sharedMaterial();
}

void CloudAutoMove::Start() {
    if (const Ref<Renderer> renderer = GetComponent<Renderer>()) {
        const std::vector<Ref<Material>> own = renderer->materials();
        mat = own.empty() ? nullptr : own[0];
    }
}

void CloudAutoMove::Update() {
    offset += Speed * Time::deltaTime();
    if (mat)
        mat->SetTextureOffset(Shader::PropertyToID(paramName), offset);
}

void MeshCloudHandle::Start() {
    m_curCamera = Camera::main();
    if (const Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>())
        m_cloudMat = renderer->sharedMaterial();
    m_uvOffID = Shader::PropertyToID("_UVOffset");
    if (m_cloudMat)
        m_NoisetexTile = m_cloudMat->GetTextureScale("_MainTex");
}

void MeshCloudHandle::Update() {
    if (!m_curCamera)
        return;
    m_CameCurPos = m_curCamera->transform().position();
    // Must be taken before the last position is overwritten below, or the movement would be zero.
    const Vector3 moved = m_CameCurPos - m_CamLastPos;
    m_uvoff = moved;
    m_CamLastPos = m_CameCurPos;
    m_toShader.x += moved.x;
    // A tiling of 0 across would make the shift endless; the clouds then only move across.
    const float aspect = m_NoisetexTile.y / m_NoisetexTile.x;
    // Forward travel is weighted by the tiling ratio: with a tiling of (2, 4), moving 3 units adds
    // 6.
    m_toShader.z += std::isfinite(aspect) ? moved.z * aspect : 0.0f;
    if (m_cloudMat) {
        // The shift runs against the camera's accumulated travel, and a larger mesh shifts its
        // pattern less for the same distance.
        const Vector3 shift = -m_toShader / transform().localScale().x * OffsetMaxMin;
        m_cloudMat->SetVector(m_uvOffID, {shift.x, shift.y, shift.z, 0.0f});
    }
    // Follows the camera across the ground only; the height comes from the offset alone.
    transform().set_position(Vector3(m_CameCurPos.x, 0.0f, m_CameCurPos.z) + MeshCloudPosOffset);
}
