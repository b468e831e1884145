/*
 * Flies a volley of balls through one shared transform. InitGroup takes the template's settings
 * and picks a step function, and must run before AddBall, which turns a scene object into a
 * trigger ball under the volley and lays out its path. OnUpdate then adds up time, turns the whole
 * volley and hands the elapsed share of the duration to the balls, which place themselves in local
 * space. Hits travel the other way: a ball passes its contact to TriggerEnter, which finds the
 * script action by the tag of the object hit.
 */
#include "host/battle/tracks/GroupTrack.h"

#include "core/Format.h"
#include "host/engineutil/engine/EngineUtil.h"

namespace {

constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};

Ref<Transform> UnitsOf(Transform& group) {
    const Ref<Transform> units = group.Find("units");
    if (!units)
        throw StateError("a volley template needs a child named \"units\"");
    return units;
}

} // namespace

// A group that wakes collects its slots afresh at the next InitUnits.
void ColliderGroup::Awake() {
    m_isInit = false;
}

void ColliderGroup::CollectUnits() {
    m_units.Clear();
    m_fireTrans = UnitsOf(transform());
    // The `true` includes inactive children, so the slots are still found after InitUnits has
    // hidden "units".
    for (const Ref<SphereCollider>& slot : m_fireTrans->gameObject().GetComponentsInChildren<SphereCollider>(true))
        m_units.Add(slot);
}

void ColliderGroup::InitUnits() {
    if (m_isInit)
        return;
    CollectUnits();
    m_fireTrans->gameObject().SetActive(false);
    // Set last, so a template without "units" throws again at the next call instead of passing as
    // ready.
    m_isInit = true;
}

void ColliderGroup::Init() {
    CollectUnits();
    m_offset = m_fireTrans->localPosition().z;
    SetR();
}

void ColliderGroup::SetR() {
    for (const Ref<SphereCollider>& slot : m_units) {
        if (slot)
            slot->set_radius(m_r);
    }
}

bool ColliderGroup::SetOffset(float a) {
    // Compares with the stored offset, not with the child's position, so a z changed elsewhere
    // goes unnoticed.
    if (m_offset == a)
        return false;
    m_offset = a;
    const Ref<Transform> units = transform().Find("units");
    if (!units)
        return false;
    Vector3 position = units->localPosition();
    position.z = a;
    units->set_localPosition(position);
    return true;
}

// Has to come before the init functions, which read the three references stored here and place the
// ball relative to its new parent.
void ColliderUnit::SetGroup(GroupTrack& track, Transform& fl) {
    m_track = &track;
    m_flTrans = &fl;
    m_unTrans = track.m_unTrans;
    transform().SetParent(&track.transform(), true);
    OpenTrigger();
}

// Distance covered in the whole flight: speed 10 for 2 seconds gives 20. Without a track it is 0.
float ColliderUnit::Length() const {
    return m_track ? m_track->m_speed * m_track->m_duration : 0.0f;
}

void ColliderUnit::Place(Vector3 localPosition) {
    transform().set_localPosition(localPosition);
}

// Works on world positions, so the volley's own motion and turning count as well. The last
// position is renewed at every call, so a ball that moves 0.1 or less in a step keeps its heading.
void ColliderUnit::Face() {
    const Vector3 position = transform().position();
    const Vector3 moved = position - m_lastPos;
    if (moved.magnitude() > 0.1f)
        transform().set_forward(moved.normalized());
    m_lastPos = position;
}

// Level flight from the slot along local z. A slot at (1, 0, 0) with a length of 20 ends at (1, 0,
// 20).
void ColliderUnit::init_0() {
    const Vector3 slot = m_flTrans ? m_flTrans->localPosition() : Vector3::zero;
    startPos = slot;
    Place(slot);
    transform().set_localRotation(Quaternion::identity);
    endPos = slot + kForward * Length();
    m_lastPos = transform().position();
}

// Spreads from the volley's origin through the slot's place. Slot (3, 0, 0) with "units" at (0, 0,
// 4) gives the direction (0.6, 0, 0.8), and a length of 20 ends at (12, 0, 16).
void ColliderUnit::init_1() {
    const Vector3 slot = m_flTrans ? m_flTrans->localPosition() : Vector3::zero;
    const Vector3 outward = (slot + (m_unTrans ? m_unTrans->localPosition() : Vector3::zero)).normalized();
    startPos = Vector3::zero;
    Place(Vector3::zero);
    transform().set_forward(outward);
    endPos = outward * Length();
    m_lastPos = transform().position();
}

// Builds the control points; the curve touches the first and last, and the others just pull it.
// With slot (3, 0, 0), "units" at (0, 0, 4), b = 2, length 20 and forward z, they are the origin,
// (1.2, 0, 1.6), (3, 0, 2), (3, 0, 4), (3, 0, 6) and (3, 0, 20).
void ColliderUnit::StartBezier(Vector3 forward) {
    const Vector3 units = m_unTrans ? m_unTrans->localPosition() : Vector3::zero;
    const Vector3 v = (m_flTrans ? m_flTrans->localPosition() : Vector3::zero) + units;
    const Vector3 n = v.normalized();
    const float b = m_track ? m_track->m_bezierCoe : 0.0f;
    const float ahead = Length() - units.magnitude();
    startPos = Vector3::zero;
    Place(Vector3::zero);
    transform().set_localRotation(Quaternion::identity);
    posList = List<Vector3>();
    for (const Vector3 point : {Vector3::zero, n * b, v - forward * b, v, v + forward * b})
        posList.Add(point);
    // Skipped when the flight is too short to reach past the previous point, since the path would
    // double back.
    if (b < ahead)
        posList.Add(v + forward * ahead);
    m_lastPos = transform().position();
}

void ColliderUnit::init_2() {
    StartBezier(kForward);
}

// Tilts the forward direction outward by `m_ag`. The sum is not normalized, so it also stretches
// the path: with n = (0.6, 0, 0.8) and 0.5 it is (0.3, 0, 1.4).
void ColliderUnit::init_3() {
    const Vector3 units = m_unTrans ? m_unTrans->localPosition() : Vector3::zero;
    const Vector3 n = ((m_flTrans ? m_flTrans->localPosition() : Vector3::zero) + units).normalized();
    StartBezier(kForward + n * (m_track ? m_track->m_ag : 0.0f));
}

void ColliderUnit::OnUpdate_0(float sc) {
    Place(Vector3::Lerp(startPos, endPos, sc));
    Face();
}

void ColliderUnit::OnUpdate_1(float sc) {
    OnUpdate_0(sc);
}

// The power of 0.4 makes the ball fast at first and slow later: a quarter of the time already
// gives a curve parameter of about 0.57.
void ColliderUnit::OnUpdate_2(float sc) {
    Place(Bezier(posList, std::pow(sc, 0.4f)));
    Face();
}

void ColliderUnit::OnUpdate_3(float sc) {
    OnUpdate_2(sc);
}

Vector3 ColliderUnit::Bezier(const List<Vector3>& points, float t) const {
    if (!points || points.Count() == 0)
        return Vector3::zero;
    std::vector<Vector3> level;
    for (const Vector3 point : points)
        level.push_back(point);
    // Blends neighbours until one point is left. At t = 0.5 the values 0, 10, 10 become 5, 10 and
    // then 7.5. Overwriting in place works because an entry is read as a right-hand neighbour
    // before it is replaced.
    while (level.size() > 1) {
        for (size_t index = 0; index + 1 < level.size(); ++index)
            level[index] = level[index] * (1.0f - t) + level[index + 1] * t;
        level.pop_back();
    }
    return level.front();
}

void ColliderUnit::OnTriggerEnter(Collider& other) {
    // The local reference stays valid even if the script handler changes `m_track`.
    if (const Ref<GroupTrack> track = m_track)
        track->TriggerEnter(other, *this);
}

void ColliderUnit::OnTriggerStay(Collider& /*other*/) {}

void GroupTrack::InitGroup(ColliderGroup& group, float speed, float dura, float r) {
    m_group = &group;
    // Comes first because it fills `m_fireTrans` and the slot list used below and in AddBall.
    group.InitUnits();
    m_bezierCoe = group.m_bezierCoe;
    m_ag = group.m_ag;
    m_rot = group.m_rot;
    m_unTrans = group.m_fireTrans;
    m_r = r;
    m_speed = speed;
    // The lower limit also keeps the division in OnUpdate away from zero.
    m_duration = std::max(dura, 1.0f);
    m_runUnits = List<Ref<ColliderUnit>>();
    // AddBall reads the fly type from the group again, so it must not change in between, or balls
    // would be stepped along a path they were not given.
    switch (group.m_flyType) {
    case BGroupFlyType::平飞:
        UpdateAct = &GroupTrack::OnUpdate_0;
        break;
    case BGroupFlyType::扩散:
        UpdateAct = &GroupTrack::OnUpdate_1;
        break;
    case BGroupFlyType::先扩散后平飞:
        UpdateAct = &GroupTrack::OnUpdate_2;
        break;
    case BGroupFlyType::先扩展后散飞:
        UpdateAct = &GroupTrack::OnUpdate_3;
        break;
    default:
        UpdateAct = nullptr;
        break;
    }
}

void GroupTrack::AddBall(int idx, SceneObject& go, const Ref<LuaTable>& tb, const std::string& tag) {
    if (idx <= 0)
        throw ArgumentError(text::Format("a volley's slots are counted from 1, not {0}", idx));
    // With 5 slots, index 5 takes `m_units[4]` and index 6 is ignored, as is any positive index
    // before InitGroup.
    if (!m_group || idx > m_group->m_units.Count())
        return;
    const Ref<SphereCollider> slot = m_group->m_units[idx - 1];
    // The old collider goes before the new one is added, so that the object does not carry both.
    if (const Ref<FightCollider> old = FightCollider::GetCollider(go))
        Object::DestroyImmediate(old);
    const Ref<ColliderUnit> unit = go.AddComponent<ColliderUnit>();
    EngineUtil::ComComponent<SphereCollider>(go)->set_radius(m_r);
    unit->Init(tb, tag, false);
    unit->m_idx = idx;
    if (!slot)
        throw StateError("a slot of this volley has been destroyed");
    unit->SetGroup(*this, slot->transform());
    switch (m_group->m_flyType) {
    case BGroupFlyType::平飞:
        unit->init_0();
        break;
    case BGroupFlyType::扩散:
        unit->init_1();
        break;
    case BGroupFlyType::先扩散后平飞:
        unit->init_2();
        break;
    case BGroupFlyType::先扩展后散飞:
        unit->init_3();
        break;
    default:
        break;
    }
    m_runUnits.Add(unit);
}

int GroupTrack::GetBallCount() const {
    return m_group ? m_group->m_units.Count() : 0;
}

void GroupTrack::AddAction(const std::string& tag, int idx, const Ref<LuaTable>& self, const TriggCld::Trigger& trig) {
    m_dict[tag] = New<TriggCld>(self, idx, trig);
}

void GroupTrack::RemoveTriggerTag(const std::string& tag) {
    m_dict.erase(tag);
}

void GroupTrack::ReleaseActions() {
    // Works from a copy, so an action that changes `m_dict` during its release cannot break the
    // loop.
    std::vector<Ref<TriggCld>> actions;
    for (const auto& [tag, action] : m_dict)
        actions.push_back(action);
    for (const Ref<TriggCld>& action : actions)
        action->Release();
}

void GroupTrack::ClearTrigger() {
    ReleaseActions();
    m_dict.clear();
}

void GroupTrack::TriggerEnter(Collider& other, ColliderUnit& unit) {
    const auto found = m_dict.find(other.gameObject().tag());
    if (found == m_dict.end())
        return;
    // Held locally because the handler may remove its own tag from `m_dict` while it runs.
    const Ref<TriggCld> action = found->second;
    if (const Ref<FightCollider> target = FightCollider::GetCollider(other.gameObject()))
        action->Excute(target, &unit);
}

void GroupTrack::ForEachBall(void (ColliderUnit::*update)(float), float t) {
    for (int index = m_runUnits.Count() - 1; index >= 0; --index) {
        // A ball's step may shrink the list, so the index is checked again before use.
        if (index >= m_runUnits.Count())
            continue;
        if (const Ref<ColliderUnit> unit = m_runUnits[index])
            (unit.get()->*update)(t);
    }
}

void GroupTrack::OnUpdate_0(float t) {
    ForEachBall(&ColliderUnit::OnUpdate_0, t);
}

void GroupTrack::OnUpdate_1(float t) {
    ForEachBall(&ColliderUnit::OnUpdate_1, t);
}

void GroupTrack::OnUpdate_2(float t) {
    ForEachBall(&ColliderUnit::OnUpdate_2, t);
}

void GroupTrack::OnUpdate_3(float t) {
    ForEachBall(&ColliderUnit::OnUpdate_3, t);
}

bool GroupTrack::OnUpdate(float dt) {
    m_time += dt;
    // The balls are children and turn along. At 90 degrees a second, a step of 0.02 turns them by
    // 1.8 degrees.
    if (m_rot != 0.0f)
        transform().RotateAround(transform().position(), transform().forward(), m_rot * dt);
    if (UpdateAct)
        (this->*UpdateAct)(m_time / m_duration);
    return m_time >= m_duration;
}

void GroupTrack::OnEnd() {
    m_bombTime = 0.0f;
}

void GroupTrack::OnDestroy() {
    ReleaseActions();
    UpdateAct = nullptr;
    TrackObject::OnDestroy();
}
