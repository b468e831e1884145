/*
 * Sorts a character's skinned renderers into light groups, keeps them registered with the toon
 * lights while the character is enabled, and corrects the animated pose late in each frame. Awake
 * finds the animator and fills the groups; the first registration waits for Start, after which
 * enabling and disabling add the records and take them back. LateUpdate turns listed bones, by
 * script input or toward a target, and then shifts the IK goals to the ground. Both corrections
 * build on the current pose, so they rely on the animation writing it anew. A static map of
 * enabled handlers feeds the frame-rate question.
 */
#include "host/characters/RoleHandler.h"

#include <cmath>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

using Morvane::CartoonLight;

namespace {

// The hashes are made from short state names, because ContainsHighFrameElement compares them with
// shortNameHash. Only layer 0 gets a set, so by default the states of other layers never ask for
// the high frame rate.
Map<int, HashSet<int>> DefaultStates() {
    HashSet<int> states;
    for (const char* name : {"基地_待机B_Base", "语音缓冲", "默认常规动作", "常规动作", "机甲下混合", "机甲上待机",
                             "探索攻击POSE", "Q版攻击", "编队待机_B", "展示pose_A"})
        states.Add(Animator::StringToHash(name));
    Map<int, HashSet<int>> map;
    map.Add(0, states);
    return map;
}

// The outer keys are matched against the name that animatorOverrideControllerName gave when the
// handler was enabled. The later test is a strict "greater than": a Speed of 0.01 still allows the
// low rate, 0.02 does not.
Map<std::string, Map<int, float>> DefaultFloats() {
    Map<std::string, Map<int, float>> map;
    Map<int, float> cute;
    cute.Add(Animator::StringToHash("Speed"), 0.01f);
    map.Add("RoleCuteBase", cute);
    for (const char* controller : {"RoleMechaState", "RoleMechaMapState"}) {
        Map<int, float> mecha;
        mecha.Add(Animator::StringToHash("DirectionX"), 0.01f);
        mecha.Add(Animator::StringToHash("DirectionY"), 0.01f);
        map.Add(controller, mecha);
    }
    return map;
}

/// The local rotation of `transform` turned by `degrees` about the world axis `axis`, the axis carried into the
/// transform's frame by `world`.
Quaternion TurnedAbout(Quaternion local, Quaternion world, Vector3 axis, float degrees) {
    // Turning on the right by the axis in the transform's own frame equals turning the world
    // rotation on the left by the world axis, so the parent's rotation is not needed. For example,
    // with the transform turned 90 degrees about world y, the world x axis becomes its own z axis.
    const Vector3 own = (Quaternion::Inverse(world) * axis).normalized();
    return (local * Quaternion::AngleAxis(degrees, own)).normalized();
}

Quaternion ParentRotation(const Transform& transform) {
    const Ref<Transform> parent = transform.parent();
    // Without a parent the local rotation is already the world rotation, hence the identity.
    return parent ? parent->rotation() : Quaternion::identity;
}

} // namespace

// Both tables are filled during static initialisation, so Animator::StringToHash must work without
// a running scene.
Map<int, HashSet<int>> RoleHandler::lowFrameAnimStateMap = DefaultStates();
Map<std::string, Map<int, float>> RoleHandler::lowFrameAnimFloatMap = DefaultFloats();

bool RoleHandler::sharedTempMaterial() const {
    return _sharedTempMaterial;
}

void RoleHandler::set_sharedTempMaterial(bool value) {
    if (_sharedTempMaterial == value)
        return;
    _sharedTempMaterial = value;
    if (_started) {
        logging::Warning(
            "无法在角色Start函数发生后执行共享材质，请调整逻辑（因为在start后已经注册了卡通光设置，则卡通光会根据_"
            "sharedTempMaterial控制sharedMaterial或material就已经产生破坏）");
        return;
    }
    if (!rendererList)
        return;
    // Each record carries its own copy of the flag, so changing the member alone would not reach
    // records already sorted. Records made later by RefreshLightRendererList take the member's
    // value.
    for (const List<CartoonLight::RendererData>& group : rendererList.items()) {
        if (!group)
            continue;
        for (CartoonLight::RendererData& record : group.items())
            record.sharedTempMaterial = value;
    }
}

std::string RoleHandler::animatorOverrideControllerName() const {
    if (!_animator)
        return {};
    const Ref<AnimatorOverrideController> controller =
        Cast<AnimatorOverrideController>(_animator->runtimeAnimatorController());
    // An animator that plays a plain controller also ends here with an empty name, so the default
    // float table has no entry for it and only its states count for the frame rate.
    if (!controller)
        return {};
    const Ref<AnimatorController> base = controller->runtimeAnimatorController();
    return base ? base->name() : std::string();
}

Ref<Transform> RoleHandler::cachedTrans() const {
    return _cachedTrans;
}

Map<Ref<IKChain>, int> RoleHandler::cachedIkFabrics() {
    BuildIKChains();
    return _cachedIKFabrics;
}

bool RoleHandler::floorIKEnabled() const {
    return _floorIKEnabled;
}

float RoleHandler::curDirectionX() const {
    return curDirection.x;
}

void RoleHandler::set_curDirectionX(float value) {
    curDirection.x = value;
}

float RoleHandler::curDirectionY() const {
    return curDirection.y;
}

void RoleHandler::set_curDirectionY(float value) {
    curDirection.y = value;
}

void RoleHandler::ResetDirection() {
    curDirection = Vector2::zero;
}

void RoleHandler::RefreshLightRendererList(const List<List<std::string>>& matching) {
    const std::vector<List<std::string>> groups = matching ? matching.items() : std::vector<List<std::string>>();
    if (!rendererList)
        rendererList = List<List<CartoonLight::RendererData>>();
    std::vector<List<CartoonLight::RendererData>>& lists = rendererList.items();
    while (lists.size() < groups.size())
        lists.emplace_back();
    // Drops surplus groups left from an earlier, longer matching. The loop below then replaces
    // null lists and empties the kept ones, so that sorting again leaves no old records behind.
    lists.resize(groups.size(), nullptr);
    for (List<CartoonLight::RendererData>& list : lists) {
        if (!list)
            list = List<CartoonLight::RendererData>();
        list.Clear();
    }
    const std::vector<Ref<SkinnedMeshRenderer>> renderers =
        gameObject().GetComponentsInChildren<SkinnedMeshRenderer>(true);
    std::vector<Ref<SkinnedMeshRenderer>> unmatched;
    for (const Ref<SkinnedMeshRenderer>& renderer : renderers) {
        const std::string& name = renderer->gameObject().name();
        bool placed = false;
        for (size_t group = 0; group < groups.size() && !placed; ++group) {
            if (!groups[group])
                continue;
            for (const std::string& suffix : groups[group].items()) {
                // The first group with a fitting suffix wins and case is ignored: with the groups
                // "skin" and "face", a renderer named Body_Face goes to group 1. An empty suffix
                // is skipped, since it would end every name and take every renderer.
                if (!suffix.empty() && text::EndsWithIgnoreCase(name, suffix)) {
                    lists[group].Add({renderer, _cachedTrans, _sharedTempMaterial});
                    placed = true;
                    break;
                }
            }
        }
        if (!placed)
            unmatched.push_back(renderer);
    }
    // Without groups there is no slot for the leftovers, and lists[0] below would be out of range.
    // Otherwise they go to group 0, behind the renderers that matched it by name.
    if (lists.empty())
        return;
    for (const Ref<SkinnedMeshRenderer>& renderer : unmatched)
        lists[0].Add({renderer, _cachedTrans, _sharedTempMaterial});
}

void RoleHandler::InitRotateTargetSpace(const Ref<Transform>& yForwardSpace, const Ref<Transform>& xzForwardSpace) {
    _yRotateForwardSpace = yForwardSpace;
    _xzRotateForwardSpace = xzForwardSpace;
}

void RoleHandler::SetRotateTarget(const Ref<Transform>& target, const Array<std::string>& rotateNames) {
    _curRotateTarget = target;
    _curRotateTargetNodes.clear();
    // A target without names leaves the set empty: no bone turns toward it, but
    // UpdateRotateControl still counts it as a target, and RotateAdditive then skips the
    // smoothing.
    if (rotateNames && target) {
        for (const std::string& name : rotateNames.items())
            _curRotateTargetNodes.insert(name);
    }
}

void RoleHandler::BuildIKChains() {
    // The map starts as null, so an empty map also counts as built. Chains added to the model
    // after the first build are not picked up.
    if (_cachedIKFabrics)
        return;
    _cachedIKFabrics = Map<Ref<IKChain>, int>();
    for (const Ref<IKChain>& chain : gameObject().GetComponentsInChildren<IKChain>(true)) {
        const bool floor = chain->gameObject().name().find(FloorIKBoneNameKey) != std::string::npos;
        _cachedIKFabrics.Add(chain, floor ? 1 : 0);
    }
}

void RoleHandler::ReinitIK() {
    BuildIKChains();
    if (_cachedIKFabrics.IsEmpty())
        return;
    ikWaitDirty = false;
    if (_animator) {
        if (!_animator->isActiveAndEnabled()) {
            // An inactive animator cannot pose the bones now, so the work is left for RetryIKInit
            // at a later enable of this handler.
            ikWaitDirty = true;
            return;
        }
        // A step of zero seconds applies the current animation pose without advancing it, so the
        // chains start again from that pose and not from an older one.
        _animator->Update(0.0f);
    }
    for (const auto& [chain, kind] : _cachedIKFabrics.Pick([](int) { return true; })) {
        if (chain)
            chain->Reinitialise();
    }
}

void RoleHandler::RetryIKInit() {
    if (!ikWaitDirty)
        return;
    if (!_cachedIKFabrics || _cachedIKFabrics.IsEmpty() || !_animator) {
        ikWaitDirty = false;
        return;
    }
    // The mark stays set here, so the next enable tries again.
    if (!_animator->isActiveAndEnabled())
        return;
    ikWaitDirty = false;
    _animator->Update(0.0f);
    for (const auto& [chain, kind] : _cachedIKFabrics.Pick([](int) { return true; })) {
        if (chain)
            chain->Reinitialise();
    }
}

void RoleHandler::SetFloorIKEnable(bool enable, const Delegate<float(float, float)>& surfaceYOffsetFunc) {
    if (enable != _floorIKEnabled) {
        _floorIKEnabled = enable;
        if (enable)
            BuildIKChains();
    }
    // Stored even when the flag did not change, so a caller can swap the height function while
    // floor IK is on. A null function stops UpdateFloorIK, whatever the flag says.
    _surfaceYOffsetFunc = surfaceYOffsetFunc;
}

bool RoleHandler::ContainsHighFrameElement() {
    const auto handlers = activeHandlerAnimNameMap.Pick([](const std::string&) { return true; });
    for (const auto& [handler, controllerName] : handlers) {
        // Handlers take part only if they opted in, and those whose animator cannot be asked yet
        // are passed over, so neither kind can force the high rate.
        if (!handler || !handler->checkDynamicFrame)
            continue;
        const Ref<Animator>& animator = handler->_animator;
        if (!animator || !animator->isActiveAndEnabled() || !animator->isInitialized() ||
            !animator->runtimeAnimatorController())
            continue;
        if (const Map<int, float>* floats =
                lowFrameAnimFloatMap ? lowFrameAnimFloatMap.Find(controllerName) : nullptr) {
            if (*floats) {
                for (const auto& [hash, threshold] : floats->Pick([](float) { return true; })) {
                    if (animator->GetFloat(hash) > threshold)
                        return true;
                }
            }
        }
        if (!lowFrameAnimStateMap)
            continue;
        for (int layer = 0; layer < animator->layerCount(); ++layer) {
            const HashSet<int>* states = lowFrameAnimStateMap.Find(layer);
            if (!states || !*states)
                continue;
            // One layer in an unlisted state is enough. A layer without a set is ignored, whereas
            // an empty set would make every state of that layer demand the high rate.
            if (!states->Contains(animator->GetCurrentAnimatorStateInfo(layer).shortNameHash))
                return true;
        }
    }
    return false;
}

void RoleHandler::RegisterAll() {
    if (!rendererList)
        return;
    const std::vector<List<CartoonLight::RendererData>> groups = rendererList.items();
    for (size_t group = 0; group < groups.size(); ++group) {
        if (!groups[group])
            continue;
        const std::vector<CartoonLight::RendererData> records = groups[group].items();
        for (const CartoonLight::RendererData& record : records) {
            // Only accepted records are noted, and they are appended. Calls must therefore
            // alternate with UnregisterAll, or a record accepted twice would also be taken back
            // twice.
            if (CartoonLight::RegisterRenderer(static_cast<int>(group), record))
                m_registered.emplace_back(static_cast<int>(group), record);
        }
    }
}

void RoleHandler::UnregisterAll() {
    // What was really registered, whatever the groups hold now: a renderer that changed group since leaves the slot
    // it was registered in.
    const auto registered = std::exchange(m_registered, {});
    for (const auto& [slot, record] : registered)
        CartoonLight::UnregisterRenderer(slot, record);
}

void RoleHandler::UpdateRotateControl() {
    // The turns are added to the bones' present rotation. With the animator off nothing would
    // reset that rotation, and the turns would pile up from frame to frame.
    if (pauseRotateControl || !_animator || !_animator->enabled())
        return;
    const bool hasTarget = static_cast<bool>(_curRotateTarget);
    if (!hasTarget && !enableAutoRotateControl)
        return;
    if (!rotateNodeList || !rotateValueList)
        return;
    const size_t count = std::min(rotateNodeList.items().size(), rotateValueList.items().size());
    for (size_t k = 0; k < count; ++k) {
        const Ref<Transform> bone = rotateNodeList.items()[k];
        if (!bone)
            continue;
        const bool isTarget = hasTarget && _curRotateTargetNodes.contains(bone->gameObject().name());
        // With rotateSelfInTargetNode false, a bone named as a target node gets only the turn
        // toward the target, and the other bones only the input turn.
        if (rotateSelfInTargetNode || !isTarget)
            RotateAdditive(*bone, rotateValueList.items()[k]);
        if (isTarget)
            RotateToTarget(*bone);
        if (k >= rotateNodeList.items().size() || k >= rotateValueList.items().size())
            break;
    }
}

void RoleHandler::RotateAdditive(Transform& bone, Vector4 value) {
    // Written as a negated comparison so that a NaN angle is rejected along with one near zero.
    if (!enableAutoRotateControl || !(std::fabs(value.w) > 1e-5f))
        return;
    const float sign = reverseDirectionXWithY && curDirection.y < reverseDirectionYMax ? -1.0f : 1.0f;
    const float raw = sign * curDirection.x;
    // Example: x 0.5 and y -0.2 give a raw input of -0.5, as y is below -0.1. With a target it
    // applies at once, and w = 30 turns the bone by -15 degrees. Without one, starting from 0 with
    // a frame time of 0.02 s, the input moves by 4 * 0.02 to -0.08, a turn of -2.4 degrees.
    const float d = rotateSelfImmediatelyOnContainsTarget && _curRotateTarget
                        ? raw
                        : Mathf::MoveTowards(realDirectionX, raw, directionXSpeed * Time::deltaTime());
    realDirectionX = d;
    bone.set_localRotation(
        TurnedAbout(bone.localRotation(), bone.rotation(), {value.x, value.y, value.z}, value.w * d));
}

void RoleHandler::RotateToTarget(Transform& bone) {
    if (!_yRotateForwardSpace || !_xzRotateForwardSpace || !_curRotateTarget ||
        !_curRotateTargetNodes.contains(bone.gameObject().name()))
        return;
    const Vector3 at = bone.position();
    const Vector3 target = _curRotateTarget->position();
    const Vector3 dir = target - at;
    const Vector3 flat = Vector3(target.x, at.y, target.z) - at;
    // A target at the bone, or straight above or below it, gives no horizontal direction to
    // measure the yaw by, so the bone keeps its animated pose.
    if (dir.magnitude() <= 1e-5f || flat.magnitude() <= 1e-5f)
        return;
    const Vector3 up = _yRotateForwardSpace->up();
    const float yaw = Vector3::SignedAngle(_yRotateForwardSpace->forward(), flat, up);
    const Quaternion local1 = TurnedAbout(bone.localRotation(), bone.rotation(), up, yaw);
    Transform& frame = *_xzRotateForwardSpace;
    // Works out how the pitch frame would stand after the same yaw, without writing to its
    // transform. The pitch is measured from there, so the yaw is not counted again.
    const Quaternion frameRot = ParentRotation(frame) * TurnedAbout(frame.localRotation(), frame.rotation(), up, yaw);
    const Vector3 forward = frameRot * Vector3::forward;
    const Vector3 right = Quaternion::LookRotation(flat, Vector3::up) * Vector3::right;
    const float pitch = Vector3::SignedAngle(dir, forward, right);
    // Both turns reach the bone in this single write, so the world rotation after the yaw has to
    // be composed from the parent and local1. Example: a level frame forward and a target 1 m
    // ahead and 1 m up give a pitch of 45, and the turn of -45 about the right axis raises the
    // bone.
    bone.set_localRotation(TurnedAbout(local1, ParentRotation(bone) * local1, right, -pitch));
}

void RoleHandler::UpdateFloorIK() {
    if (!_floorIKEnabled || !_cachedIKFabrics || _cachedIKFabrics.IsEmpty() || !_surfaceYOffsetFunc)
        return;
    const Vector3 root = transform().position();
    const int axis = std::clamp(floorIKControlAxis, 0, 2);
    // The height function may be a script's and change the map: the walk holds the map's storage and takes each
    // entry by its place, so it copies no entry list.
    for (const auto& [chain, kind] : _cachedIKFabrics) {
        if (!chain || kind != floorIKType)
            continue;
        const std::string& chainName = chain->gameObject().name();
        if (!chain->origin) {
            logging::Warning(
                text::Format("模型:{0} 的ik节点:{1} 踩地时和地面接触的定位点 {2} 不存在,请联系动画检查其骨骼节点",
                             gameObject().name(), chainName, chainName + "_Target"));
            continue;
        }
        const Ref<Transform> goal = chain->goal;
        if (!goal)
            continue;
        const Ref<Transform> parent = goal->parent();
        if (!parent)
            continue;
        const Vector3 g = goal->position();
        Vector3 local = goal->localPosition();
        const Vector3 origin = chain->origin->localPosition();
        const Vector3 rootLocal = parent->InverseTransformPoint(root);
        const float height = _surfaceYOffsetFunc(g.x, g.z);
        // The height function may have destroyed any of these objects, so they are tested again
        // before use.
        if (!chain || !goal || !chain->origin)
            continue;
        const Vector3 ground = parent->InverseTransformPoint({g.x, height, g.z});
        // Shifts the goal by the ground's height relative to the root, in the parent's frame, and
        // so keeps the lift that the animation gave the foot. With origin 0.1, root 0, ground 0.2
        // and an animated 0.3, the result is (0.1 - 0 + 0.2) + (0.3 - 0.1) = 0.5.
        local[axis] = (origin[axis] - rootLocal[axis] + ground[axis]) + (local[axis] - origin[axis]);
        // The limit applies to the resulting coordinate, not to the shift. A NaN or infinite
        // height fails the comparison too and leaves the goal where it was.
        if (std::fabs(local[axis]) <= maxIKDelta)
            goal->set_localPosition(local);
    }
}

void RoleHandler::Awake() {
    // Must come before RefreshLightRendererList, which copies this reference into each record.
    _cachedTrans = &transform();
    _animator = gameObject().GetComponentInChildren<Animator>(true);
    if (mountPointList) {
        std::vector<Ref<Transform>>& points = mountPointList.items();
        // Runs from the back, so erasing an entry does not move those still to be visited.
        for (size_t i = points.size(); i-- > 0;) {
            if (!points[i])
                points.erase(points.begin() + static_cast<ptrdiff_t>(i));
        }
    }
    RefreshLightRendererList(defaultLightMatching);
}

void RoleHandler::Start() {
    RegisterAll();
    _started = true;
}

void RoleHandler::OnDestroy() {
    _surfaceYOffsetFunc = nullptr;
}

void RoleHandler::OnEnable() {
    if (activeHandlerAnimNameMap.Find(this))
        activeHandlerAnimNameMap.Remove(this);
    activeHandlerAnimNameMap.Add(this, animatorOverrideControllerName());
    // Before Start has run, registration is left to Start; doing it here as well would register
    // the records twice.
    if (_started)
        RegisterAll();
    RetryIKInit();
}

void RoleHandler::OnDisable() {
    activeHandlerAnimNameMap.Remove(this);
    UnregisterAll();
}

void RoleHandler::LateUpdate() {
    // The turns go first because a turned bone carries the goals below it along, and the floor
    // step has to read where they end up.
    UpdateRotateControl();
    UpdateFloorIK();
}
