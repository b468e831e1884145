/*
 * Enabled groups register with a single manager, whose `LateUpdate` calls `UpdateCenter` on each.
 * That call has two stages: now and then the renderers' centre is measured and stored in the
 * root's local space, and each time the centre is turned back into world space and written to the
 * materials if it moved enough. The centre therefore follows a moving root between measurements. A
 * custom centre transform replaces the measuring altogether.
 */
#include "host/characters/CameraClipGroupCenter.h"

#include <algorithm>

#include "engine/graphics/Shader.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"

int CameraClipGroupCenter::CustomCenterWSID() {
    static const int id = Shader::PropertyToID("_CustomCenterWS");
    return id;
}

Ref<CameraClipGroupCenter> CameraClipGroupCenter::Bind(SceneObject& goRoot, const Array<Ref<Material>>& materials,
                                                       const Array<Ref<Renderer>>& renderers,
                                                       int refreshRenderCenterStep) {
    Ref<CameraClipGroupCenter> group = goRoot.GetComponent<CameraClipGroupCenter>();
    // The reset also drops a custom centre transform from an earlier binding, which would
    // otherwise take precedence over the renderers.
    if (group)
        group->ResetData();
    else
        group = goRoot.AddComponent<CameraClipGroupCenter>();
    group->SetRenderers(renderers);
    group->SetMaterials(materials);
    group->SetRenderRefreshStep(refreshRenderCenterStep);
    return group;
}

Ref<CameraClipGroupCenter> CameraClipGroupCenter::Bind(SceneObject& goRoot, const Array<Ref<Material>>& materials,
                                                       const Ref<Transform>& customCenterTarget) {
    Ref<CameraClipGroupCenter> group = goRoot.GetComponent<CameraClipGroupCenter>();
    if (group)
        group->ResetData();
    else
        group = goRoot.AddComponent<CameraClipGroupCenter>();
    // No refresh step is needed here, because the frame count stands still while a centre
    // transform is set.
    group->SetCustomCenterTarget(customCenterTarget);
    group->SetMaterials(materials);
    return group;
}

// The refresh step, the frame count and the last written centre survive a reset.
void CameraClipGroupCenter::ResetData() {
    _localCenterPosition = Vector3::zero;
    offsetLocalPosition = Vector3::zero;
    _materials = nullptr;
    _renderers = nullptr;
    _customCenterTarget = nullptr;
}

void CameraClipGroupCenter::SetRenderers(const Array<Ref<Renderer>>& rs) {
    _renderers = rs;
}

void CameraClipGroupCenter::SetMaterials(const Array<Ref<Material>>& mats) {
    _materials = mats;
    // Stays raised until an update runs with a material array present.
    m_materialsChanged = true;
}

void CameraClipGroupCenter::SetCustomCenterTarget(const Ref<Transform>& target) {
    _customCenterTarget = target;
}

void CameraClipGroupCenter::SetRenderRefreshStep(int step) {
    refreshRenderCenterStep = step;
    // With a step of 30 and a start of 12, the first measurement falls on the 18th update.
    _curRefreshRenderCenterFrame = step > 0 ? Random::Range(0, step) : 0;
}

void CameraClipGroupCenter::UpdateCenter(bool forceRender) {
    if (!_customCenterTarget) {
        ++_curRefreshRenderCenterFrame;
        const int step = refreshRenderCenterStep;
        // Measuring comes before the write below, so a fresh centre reaches the materials in the
        // same call. The `step > 0` test also guards the remainder against a division by zero.
        if (forceRender || step == -1 || (step > 0 && _curRefreshRenderCenterFrame % step == 0))
            UpdateRenderCenter();
    }
    UpdateMaterialPos(forceRender);
}

Ref<Transform> CameraClipGroupCenter::customCenterTarget() const {
    return _customCenterTarget;
}

Ref<Transform> CameraClipGroupCenter::cachedTransform() const {
    return _cachedTransform;
}

void CameraClipGroupCenter::Awake() {
    _cachedTransform = &transform();
}

void CameraClipGroupCenter::OnEnable() {
    CameraClipGroupCenterMgr::AppendGroup(*this);
}

void CameraClipGroupCenter::Start() {
    // Forced, so that the materials get a centre without waiting for the frame count.
    UpdateCenter(true);
}

void CameraClipGroupCenter::OnDisable() {
    CameraClipGroupCenterMgr::RemoveGroup(*this);
}

void CameraClipGroupCenter::UpdateRenderCenter() {
    if (!_renderers)
        return;
    Vector3 sum;
    int count = 0;
    for (const Ref<Renderer>& renderer : _renderers) {
        // Null entries count neither in the sum nor in the divisor: centres at x = 0 and x = 4
        // plus a null entry give 2.
        if (!renderer)
            continue;
        sum = sum + renderer->bounds().center;
        ++count;
    }
    const Vector3 world = count > 0 ? sum / static_cast<float>(count) : Vector3::zero;
    _localCenterPosition = _cachedTransform ? _cachedTransform->InverseTransformPoint(world) : world;
}

void CameraClipGroupCenter::UpdateMaterialPos(bool forceRender) {
    if (!_materials)
        return;
    const Vector3 local = _localCenterPosition + offsetLocalPosition;
    // `offsetLocalPosition` has no effect on a custom centre transform.
    const Vector3 center = _customCenterTarget ? _customCenterTarget->position()
                           : _cachedTransform  ? _cachedTransform->TransformPoint(local)
                                               : local;
    // Materials handed in since the last write get the centre even when it stands still.
    const bool replaced = std::exchange(m_materialsChanged, false);
    const bool force = forceRender || replaced;
    // The distance is taken from the last written centre, not from the last frame, so slow drift
    // adds up. At 0.002 m a frame and the default threshold, two frames are skipped and the third,
    // at 0.006, is written.
    if (!force && Vector3::Distance(center, {_lastCenter.x, _lastCenter.y, _lastCenter.z}) < minRefreshMatDistance)
        return;
    _lastCenter = {center.x, center.y, center.z, 0.0f};
    for (const Ref<Material>& material : _materials) {
        if (material)
            material->SetVector(customCenterWSID, {center.x, center.y, center.z, 1.0f});
    }
}

Ref<CameraClipGroupCenterMgr> CameraClipGroupCenterMgr::ins() {
    return _ins;
}

Ref<CameraClipGroupCenterMgr> CameraClipGroupCenterMgr::EnsureIns() {
    if (!_ins) {
        const Ref<SceneObject> object = New<SceneObject>("CameraClipGroupCenterMgr");
        // Groups in later scenes register with the same manager, so it has to outlive a scene
        // change.
        Object::DontDestroyOnLoad(*object);
        _ins = object->AddComponent<CameraClipGroupCenterMgr>();
    }
    return _ins;
}

void CameraClipGroupCenterMgr::ResetIns() {
    // The reference is cleared before the destruction, so an `EnsureIns` that follows makes a new
    // manager instead of returning the one on its way out.
    if (const Ref<CameraClipGroupCenterMgr> manager = std::exchange(_ins, nullptr))
        Object::Destroy(&manager->gameObject());
}

bool CameraClipGroupCenterMgr::AppendGroup(CameraClipGroupCenter& g) {
    auto& set = EnsureIns()->_activeSet;
    // The list holds weak references and does not keep groups alive; entries whose group is gone
    // are swept out here.
    std::erase_if(set, [](const Weak<CameraClipGroupCenter>& each) { return !each; });
    if (std::ranges::any_of(set, [&](const auto& each) { return each.Lock().get() == &g; }))
        return false;
    set.emplace_back(&g);
    return true;
}

bool CameraClipGroupCenterMgr::RemoveGroup(CameraClipGroupCenter& g) {
    // Does not create a manager just to remove from it.
    if (!_ins)
        return false;
    auto& set = _ins->_activeSet;
    const auto found = std::ranges::find_if(set, [&](const auto& each) { return each.Lock().get() == &g; });
    if (found == set.end())
        return false;
    set.erase(found);
    return true;
}

void CameraClipGroupCenterMgr::LateUpdate() {
    // By index over a snapshot: a group's update may enable or disable others.
    const std::vector<Weak<CameraClipGroupCenter>> groups = _activeSet;
    // A group added during the loop waits for the next frame, while one removed during it is still
    // updated if it is alive.
    for (const Weak<CameraClipGroupCenter>& each : groups) {
        if (const Ref<CameraClipGroupCenter> group = each.Lock())
            group->UpdateCenter(false);
    }
}

void CameraClipGroupCenterMgr::OnDestroy() {
    // After `ResetIns` a new manager may already be registered, and the old one must not clear it.
    if (_ins.get() == this)
        _ins = nullptr;
}
