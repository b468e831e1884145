/*
 * Keeps a shared registry of renderers by light slot and a list of enabled lights, and feeds the
 * toon shader from them. Enabling a light moves it to the end of the list and makes it current; it
 * then fills the global direction array and writes slot and group numbers into the registered
 * renderers' materials. Disabling a light refreshes from whichever is then last in the list.
 * SetRenderers is a second route that writes the direction itself into each material. The
 * registry, the list and the current light are statics without a lock, so calls belong on one
 * thread.
 */
#include "host/render/toon/CartoonLight.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/SceneObject.h"

namespace Morvane {
namespace {

/// Identity of a record in the registry: its renderer and root, as objects.
struct Key {
    const void* renderer;
    const void* root;
    bool operator==(const Key&) const = default;
};

// Multiplying only the renderer's hash keeps the pair ordered: the same two objects with their
// roles swapped give a different value before the xor.
struct KeyHash {
    size_t operator()(const Key& key) const {
        return std::hash<const void*>()(key.renderer) * 397 ^ std::hash<const void*>()(key.root);
    }
};

// Takes the object addresses without asking whether the objects are still alive, so a record can
// be unregistered after its renderer was destroyed. RendererData::Equals is looser, since there
// two destroyed renderers both count as none.
Key KeyOf(const CartoonLight::RendererData& data) {
    return {data.renderer.counted(), data.rootTransform.counted()};
}

/// One slot's records in the order of registration, with a set for constant-time membership.
struct Slot {
    std::vector<CartoonLight::RendererData> records;
    std::unordered_set<Key, KeyHash> keys;
};

// Sized once, on the first call. A later change of maxPropCount alters SlotCount() but not the
// number of slots held here, which is why registration checks its index against the vector's own
// size.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(static_cast<size_t>(toon::SlotCount()));
    return slots;
}

Ref<CartoonLight> g_ins;
List<Ref<CartoonLight>>& Lights() {
    static List<Ref<CartoonLight>> lights;
    return lights;
}
// Scratch list shared by the material writers; each refills it before its loop. Between calls it
// still refers to the last renderer's materials, which is why OnDisable empties it.
std::vector<Ref<Material>> g_tempMaterials;

/// Calls `write` for every record of every slot, slot by slot. It walks a copy of each slot, taken from a pool kept
/// between calls (one copy for each level of nesting), so that a patched write may register, unregister or write
/// again while a slot is walked, and a steady walk allocates nothing.
template <class Write>
void WalkSlots(Write&& write) {
    // A deque, so that a deeper level growing it leaves the copies of the levels above where they are.
    static std::deque<std::vector<CartoonLight::RendererData>> pool;
    static size_t depth = 0;
    if (pool.size() <= depth)
        pool.resize(depth + 1);
    // Lowers the depth again however the walk ends, an exception included. The outer walk uses
    // pool[0]; a write that starts another walk raises the depth to 2 and uses pool[1], so the
    // outer copy is not overwritten.
    struct Level {
        size_t& depth;
        ~Level() { --depth; }
    } level{++depth};
    std::vector<CartoonLight::RendererData>& walk = pool[depth - 1];
    for (size_t p = 0; p < Slots().size(); ++p) {
        // Each slot is copied only when the walk reaches it: a record added to the slot being
        // walked waits for the next walk, while one added to a later slot is still visited in this
        // one.
        walk = Slots()[p].records;
        for (size_t i = 0; i < walk.size(); ++i)
            write(walk[i], static_cast<int>(p));
    }
}

// Turns a destroyed object into null, so that Equals compares it as none.
const void* Live(const RefCounted* object, bool alive) {
    return alive ? object : nullptr;
}

} // namespace

int toon::SlotCount() {
    return std::clamp(CartoonLight::maxPropCount, 0, 1024);
}

bool CartoonLight::RendererData::Equals(const RendererData& other) const {
    return Live(renderer.counted(), static_cast<bool>(renderer)) ==
               Live(other.renderer.counted(), static_cast<bool>(other.renderer)) &&
           Live(rootTransform.counted(), static_cast<bool>(rootTransform)) ==
               Live(other.rootTransform.counted(), static_cast<bool>(other.rootTransform));
}

int CartoonLight::RendererData::GetHashCode() const {
    const auto hashOf = [](const RefCounted* object) {
        return static_cast<int>(static_cast<uint32_t>(std::hash<const void*>()(object)));
    };
    // The product is formed in uint32_t, where overflow wraps; the same multiplication in int
    // would be undefined.
    const int rendererHash = renderer.counted() ? hashOf(renderer.counted()) : 0;
    const int hash = static_cast<int>(static_cast<uint32_t>(rendererHash) * 397u);
    return rootTransform.counted() ? hash ^ hashOf(rootTransform.counted()) : hash;
}

bool CartoonLight::RegisterRenderer(int index, const RendererData& rendererData) {
    std::vector<Slot>& slots = Slots();
    if (index < 0 || index >= static_cast<int>(slots.size()))
        return false;
    Slot& slot = slots[static_cast<size_t>(index)];
    // The set decides whether the record is new, so a duplicate is refused without a scan of the
    // vector. Both containers must change together, here and in UnregisterRenderer.
    if (!slot.keys.insert(KeyOf(rendererData)).second)
        return false;
    slot.records.push_back(rendererData);
    // A renderer that arrives while a light is current gets its numbers at once. With no current
    // light, they are written by RefreshTotal when the next light is enabled.
    if (g_ins)
        g_ins->SetRendererIndex(rendererData, index);
    return true;
}

bool CartoonLight::UnregisterRenderer(int index, const RendererData& rendererData) {
    std::vector<Slot>& slots = Slots();
    if (index < 0 || index >= static_cast<int>(slots.size()))
        return false;
    Slot& slot = slots[static_cast<size_t>(index)];
    if (slot.keys.erase(KeyOf(rendererData)) == 0)
        return false;
    // Erasing by key keeps the order of the remaining records. The materials are not touched and
    // keep the numbers last written to them.
    std::erase_if(slot.records, [&](const RendererData& each) { return KeyOf(each) == KeyOf(rendererData); });
    return true;
}

Ref<CartoonLight> CartoonLight::ins() {
    return g_ins;
}

List<Ref<CartoonLight>> CartoonLight::insList() {
    return Lights();
}

void CartoonLight::addIns(CartoonLight& light) {
    List<Ref<CartoonLight>>& lights = Lights();
    // Removing first keeps a light in the list at most once and moves it to the end: with [A, B],
    // enabling A again gives [B, A].
    lights.Remove(Ref<CartoonLight>(&light));
    lights.Add(&light);
    g_ins = &light;
    light.RefreshTotal();
}

void CartoonLight::removeIns(CartoonLight& light) {
    List<Ref<CartoonLight>>& lights = Lights();
    lights.Remove(Ref<CartoonLight>(&light));
    // A light destroyed without its disable is skipped, never made current.
    std::erase_if(lights.items(), [](const Ref<CartoonLight>& each) { return !each; });
    // The refresh runs even if the light removed was not the current one. When the list becomes
    // empty, nothing is written, so the shader globals and materials keep their last values.
    if (!lights.IsEmpty()) {
        g_ins = lights.items().back();
        g_ins->RefreshTotal();
    } else {
        g_ins = nullptr;
    }
}

void CartoonLight::RefreshTotal() {
    SetGlobalShaderData();
    SetRenderersIndex();
}

void CartoonLight::SetGlobalShaderData() {
    const int colorArrayId = LightColorArrayID;
    const int props = toon::SlotCount();
    // With 5 slots and 2 groups the count is 10: slot 2 puts its default direction in element 2
    // and its current one in element 7. Elements of any further group stay zero.
    const size_t count = static_cast<size_t>(props) * static_cast<size_t>(std::clamp(maxGroupCount, 0, 1024));
    // Filled apart and copied in after: the rotation and colour look-ups may be patched, and a patch may replace the
    // arrays.
    static std::vector<Vector4> directions;
    static std::vector<Vector4> colors;
    directions.assign(count, Vector4::zero);
    colors.assign(count, Vector4::zero);
    for (int p = 0; p < props; ++p) {
        const size_t current = static_cast<size_t>(props + p);
        const Vector4 fallback = GetRealRotation(GetDefaultRotation(p));
        const Vector4 now = GetRealRotation(GetRotation(p));
        if (static_cast<size_t>(p) < count)
            directions[static_cast<size_t>(p)] = fallback;
        // With fewer than two groups there is no room for the current half; for 5 slots and 1
        // group, element 7 lies outside the 5 elements and is dropped.
        if (current < count)
            directions[current] = now;
        if (colorArrayId != 0) {
            const Color fallbackColor = GetDefaultColor(p);
            const Color nowColor = GetColor(p);
            if (static_cast<size_t>(p) < count)
                colors[static_cast<size_t>(p)] = {fallbackColor.r, fallbackColor.g, fallbackColor.b, fallbackColor.a};
            if (current < count)
                colors[current] = {nowColor.r, nowColor.g, nowColor.b, nowColor.a};
        }
    }
    // The arrays are replaced only when one is missing or has the wrong length, and then both
    // together, so the copies below always fit.
    if (!lightDirArray || static_cast<size_t>(lightDirArray.Count()) != count || !lightColorArray ||
        static_cast<size_t>(lightColorArray.Count()) != count) {
        lightDirArray = Array<Vector4>::OfLength(static_cast<int64_t>(count));
        lightColorArray = Array<Vector4>::OfLength(static_cast<int64_t>(count));
    }
    std::copy(directions.begin(), directions.end(), lightDirArray.items().begin());
    if (colorArrayId != 0)
        std::copy(colors.begin(), colors.end(), lightColorArray.items().begin());
    Shader::SetGlobalVectorArray(LightDirArrayID, directions);
    if (colorArrayId != 0)
        Shader::SetGlobalVectorArray(colorArrayId, colors);
}

void CartoonLight::SetRenderersIndex() {
    WalkSlots([this](const RendererData& record, int slot) { SetRendererIndex(record, slot); });
}

void CartoonLight::SetRendererIndex(const RendererData& rendererData, int propIndex) {
    // A light without a location gives group 0 even to a record without a root; two missing
    // transforms do not count as a match.
    const float group = _locationTrans && _locationTrans == rendererData.rootTransform ? 1.0f : 0.0f;
    if (!rendererData.renderer) {
        logging::Warning("light设置时 renderer 为null");
        return;
    }
    // Writing through the shared materials reaches every renderer that uses them, so the last
    // record written decides their numbers.
    if (rendererData.sharedTempMaterial)
        rendererData.renderer->GetSharedMaterials(g_tempMaterials);
    else
        rendererData.renderer->GetMaterials(g_tempMaterials);
    const float prop = static_cast<float>(propIndex);
    for (const Ref<Material>& material : g_tempMaterials) {
        if (!material)
            continue;
        material->SetFloat(LightDirGroupIndexID, group);
        material->SetFloat(LightDirPropIndexID, prop);
    }
}

void CartoonLight::SetRotation(int index, Vector3 euler) {
    switch (index) {
    case 0:
        rotation1 = euler;
        break;
    case 1:
        rotation2 = euler;
        break;
    case 2:
        rotation3 = euler;
        break;
    case 3:
        rotation4 = euler;
        break;
    case 4:
        rotation5 = euler;
        break;
    default:
        break;
    }
}

// The publishing loops run to SlotCount(), which can exceed 5; slots from 5 on then read zero
// angles here and transparent black from GetColor.
Vector3 CartoonLight::GetRotation(int index) {
    switch (index) {
    case 0:
        return rotation1;
    case 1:
        return rotation2;
    case 2:
        return rotation3;
    case 3:
        return rotation4;
    case 4:
        return rotation5;
    default:
        return Vector3::zero;
    }
}

void CartoonLight::SetColor(int index, Color color) {
    switch (index) {
    case 0:
        color1 = color;
        break;
    case 1:
        color2 = color;
        break;
    case 2:
        color3 = color;
        break;
    case 3:
        color4 = color;
        break;
    case 4:
        color5 = color;
        break;
    default:
        break;
    }
}

Color CartoonLight::GetColor(int index) {
    switch (index) {
    case 0:
        return color1;
    case 1:
        return color2;
    case 2:
        return color3;
    case 3:
        return color4;
    case 4:
        return color5;
    default:
        return Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

// Here the default equals the current rotation, so both groups receive the same directions.
// CartoonGroupLight overrides this and the colour counterpart to make them differ.
Vector3 CartoonLight::GetDefaultRotation(int index) {
    return GetRotation(index);
}

Color CartoonLight::GetDefaultColor(int index) {
    return GetColor(index);
}

// Rotates the backward axis, so the result points against the way the slot faces. With an
// unrotated light, angles (0, 0, 0) give (0, 0, -1, 0) and a yaw of 180 gives (0, 0, 1, 0). The
// light's own rotation is applied on top, so turning the light turns all slots.
Vector4 CartoonLight::GetRealRotation(Vector3 euler) {
    const Quaternion world = _cachedTrans ? _cachedTrans->rotation() : Quaternion::identity;
    const Vector3 direction = ((world * Quaternion::Euler(euler)) * Vector3(0.0f, 0.0f, -1.0f)).normalized();
    return {direction.x, direction.y, direction.z, 0.0f};
}

// Only grows the lists: entries already there are kept, and surplus ones are not removed.
void CartoonLight::EnsureDataList() {
    const size_t slots = Slots().size();
    if (!dataList)
        dataList = List<Data>();
    if (!defaultDataList)
        defaultDataList = List<Data>();
    while (dataList.items().size() < slots)
        dataList.Add(Data{});
    while (defaultDataList.items().size() < slots)
        defaultDataList.Add(Data{});
}

void CartoonLight::ReFillData(Vector3 euler, Color color, int index) {
    if (dataList && index >= 0 && index < dataList.Count())
        dataList.items()[static_cast<size_t>(index)] = {GetRealRotation(euler), color};
}

void CartoonLight::ReFillDefaultData(Vector3 euler, Color color, int index) {
    if (defaultDataList && index >= 0 && index < defaultDataList.Count())
        defaultDataList.items()[static_cast<size_t>(index)] = {GetRealRotation(euler), color};
}

// Both lists must be filled before the walk, because SetRenderer reads its direction and colour
// from them.
void CartoonLight::SetRenderers() {
    EnsureDataList();
    for (int p = 0, slots = toon::SlotCount(); p < slots; ++p) {
        ReFillData(GetRotation(p), GetColor(p), p);
        ReFillDefaultData(GetDefaultRotation(p), GetDefaultColor(p), p);
    }
    WalkSlots([this](const RendererData& record, int slot) { SetRenderer(record, slot); });
}

void CartoonLight::SetRenderer(const RendererData& rendererData, int index) {
    if (!rendererData.renderer) {
        logging::Warning("light设置时 renderer 为null");
        return;
    }
    const bool current = _locationTrans && _locationTrans == rendererData.rootTransform;
    // Renderers at the light's location take the current values, all others the defaults; this
    // mirrors groups 1 and 0 of the array route.
    const List<Data>& list = current ? dataList : defaultDataList;
    if (!list || index < 0 || index >= list.Count())
        return;
    const Data entry = list.items()[static_cast<size_t>(index)];
    if (rendererData.sharedTempMaterial)
        rendererData.renderer->GetSharedMaterials(g_tempMaterials);
    else
        rendererData.renderer->GetMaterials(g_tempMaterials);
    const int colorId = LightColorID;
    for (const Ref<Material>& material : g_tempMaterials) {
        if (!material)
            continue;
        material->SetVector(LightDirID, entry.direction);
        if (colorId != 0)
            material->SetColor(colorId, entry.color);
    }
}

// The object is activated in every case, even when no state is then played. An empty name or
// "default" leaves the animator as it is; an unknown state is logged, whereas PlayOnTrans passes
// over it silently.
void CartoonLight::PlayAnim(const std::string& a) {
    gameObject().SetActive(true);
    if (a.empty() || a == "default" || !m_anim)
        return;
    const int hash = Animator::StringToHash(a);
    if (m_anim->HasState(0, hash))
        m_anim->Play(hash, 0);
    else
        logging::Error(text::Format("环境卡通光 动画 【{0}】 在 CartoonSceneLight 中未找到！", a));
}

void CartoonLight::PlayOnTrans(const Ref<Transform>& trans, int hsState) {
    transform().SetParent(trans, true);
    // Zeroed after parenting, so the light ends up aligned with its new parent whatever its angles
    // were before.
    transform().set_localEulerAngles(Vector3::zero);
    gameObject().SetActive(true);
    if (m_anim && m_anim->HasState(0, hsState))
        m_anim->Play(hsState, 0);
}

void CartoonLight::ParentTo(const Ref<Transform>& trans) {
    transform().SetParent(trans, true);
    transform().set_localEulerAngles(Vector3::zero);
}

void CartoonLight::SelfEnable(bool a) {
    gameObject().SetActive(a);
}

Ref<Transform> CartoonLight::cachedTrans() const {
    return _cachedTrans;
}

void CartoonLight::Awake() {
    _cachedTrans = &transform();
    m_anim = gameObject().GetComponent<Animator>();
}

void CartoonLight::Start() {}

void CartoonLight::OnDestroy() {}

void CartoonLight::OnEnable() {
    if (!_cachedTrans)
        _cachedTrans = &transform();
    // Published on enabling only, and before addIns: the shader multiplies the group number by
    // this count to find its element.
    Shader::SetGlobalFloat(LightDirPropCountID, static_cast<float>(maxPropCount));
    addIns(*this);
}

void CartoonLight::OnDisable() {
    g_tempMaterials.clear();
    removeIns(*this);
}

// Republishes the arrays each frame, so changed angles and a turning light show up without
// touching any material. Slot and group numbers do not follow by themselves: a change of location
// needs SetRenderersIndex.
void CartoonLight::LateUpdate() {
    SetGlobalShaderData();
}

} // namespace Morvane
