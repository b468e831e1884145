/*
 * Registers enabled shadow groups with one manager and records the camera bound to it. Enabling a
 * group creates the manager when none exists; disabling one never does. The manager holds groups
 * weakly, so being listed does not keep a group alive. While no camera transform is bound, the
 * manager's late update holds the valid flag at false.
 */
#include "host/render/shadows/ShadowSimpleGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

Ref<Transform> ShadowSimpleGroup::cachedTrans() const {
    return _cachedTrans;
}

Array<Ref<Renderer>> ShadowSimpleGroup::renderers() const {
    return _renderers;
}

Array<Ref<Renderer>> ShadowSimpleGroup::boundsRenderers() const {
    return _boundsRenderers;
}

void ShadowSimpleGroup::Awake() {
    _cachedTrans = &transform();
}

void ShadowSimpleGroup::OnEnable() {
    ShadowSimpleGroupMgr::AppendGroup(*this);
}

void ShadowSimpleGroup::OnDisable() {
    ShadowSimpleGroupMgr::RemoveGroup(*this);
}

Ref<ShadowSimpleGroupMgr> ShadowSimpleGroupMgr::ins() {
    return _ins ? _ins : nullptr;
}

Ref<ShadowSimpleGroupMgr> ShadowSimpleGroupMgr::EnsureIns() {
    if (!_ins) {
        const Ref<SceneObject> object = New<SceneObject>("ShadowSimpleGroupMgr");
        _ins = object->AddComponent<ShadowSimpleGroupMgr>();
    }
    return _ins;
}

bool ShadowSimpleGroupMgr::AppendGroup(ShadowSimpleGroup& group) {
    const Ref<ShadowSimpleGroupMgr> manager = EnsureIns();
    auto& set = manager->_activeSet;
    // Entries whose group is gone are swept here, so the list does not fill up with dead handles
    // as groups come and go.
    std::erase_if(set, [](const Weak<ShadowSimpleGroup>& each) { return !each; });
    if (std::any_of(set.begin(), set.end(), [&](const auto& each) { return each.Lock().get() == &group; }))
        return false;
    set.emplace_back(&group);
    return true;
}

bool ShadowSimpleGroupMgr::RemoveGroup(ShadowSimpleGroup& group) {
    // Uses `_ins` directly rather than `EnsureIns`, so a group disabled after the manager has gone
    // does not bring a new one to life.
    if (!_ins)
        return false;
    auto& set = _ins->_activeSet;
    const auto found =
        std::find_if(set.begin(), set.end(), [&](const auto& each) { return each.Lock().get() == &group; });
    if (found == set.end())
        return false;
    set.erase(found);
    return true;
}

void ShadowSimpleGroupMgr::BindCameraStatic(const Ref<Camera>& camera) {
    EnsureIns()->BindCamera(camera);
}

void ShadowSimpleGroupMgr::BindCamera(const Ref<Camera>& camera) {
    _camera = camera ? camera : nullptr;
    _transCamera = camera ? Ref<Transform>(&camera->transform()) : nullptr;
}

Bounds ShadowSimpleGroupMgr::bounds() const {
    return _bounds;
}

Vector3 ShadowSimpleGroupMgr::center() const {
    return _center;
}

bool ShadowSimpleGroupMgr::containsValidGroup() const {
    return _validGroup;
}

void ShadowSimpleGroupMgr::Awake() {
    _ins = this;
}

void ShadowSimpleGroupMgr::OnDisable() {
    _validGroup = false;
}

void ShadowSimpleGroupMgr::LateUpdate() {
    if (!_transCamera)
        _validGroup = false;
}

void ShadowSimpleGroupMgr::OnDestroy() {
    // Another manager's `Awake` may have taken over `_ins`; an older one being destroyed must not
    // clear that newer handle.
    if (_ins.get() == this)
        _ins = nullptr;
}
