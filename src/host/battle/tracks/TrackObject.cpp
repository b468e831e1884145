/*
 * Carries a projectile through its life: setup, flight in carried steps, the bomb phase and the
 * release. `Init` or `InitFight` gathers the trails and the script callbacks, `DoActive` starts
 * the clock, and `DoUpdate` feeds the derived path's `OnUpdate`. `End` and `Release` set their
 * flag and take the callback out of its field before they call it, so a nested or repeated call
 * does not run it twice. The script may destroy the component in such a call, so both check that
 * it is alive before going on. The rest is the easing and geometry that the paths share.
 */
#include "host/battle/tracks/TrackObject.h"

#include "engine/math/Mathf.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/scene/LayerMask.h"
#include "host/battle/tracks/internal/TrackStep.h"
#include "host/services/util/SceneLayers.h"

namespace {

void SetLayerBelow(Transform& root, int layer) {
    root.gameObject().set_layer(layer);
    for (int index = 0; index < root.childCount(); ++index)
        SetLayerBelow(root.GetChild(index), layer);
}

} // namespace

// `m_onPauseDo` must be set before this call, because the layer is chosen from it. Without a start
// transform `m_startPos` stays as it was.
void TrackObject::Init(const Ref<TrackData>& data, const Ref<Transform>& start, const Ref<Transform>& end,
                       const Ref<LuaTable>& luaTrack) {
    m_data = data;
    m_startTrans = start;
    m_endTrans = end;
    if (start)
        m_startPos = start->position();
    m_onBomb = false;
    m_onRelease = false;
    CollectTrails();
    TakeShotTable(luaTrack);
    ChangeLayer(scenelayers::Required(m_onPauseDo ? "Default" : "Center"));
}

// Sets neither a start position nor a layer; `m_startPos` has to be filled before the base
// `DoActive` uses it.
void TrackObject::InitFight(const Ref<LuaTable>& luaTrack) {
    TakeShotTable(luaTrack);
    CollectTrails();
}

void TrackObject::TakeShotTable(const Ref<LuaTable>& luaTrack) {
    if (luaTrack) {
        m_luaTable = luaTrack;
        m_endAction = luaTrack->GetFunction("OnEnd");
        m_releaseAction = luaTrack->GetFunction("Release");
    } else {
        // No script will take care of the ball, so `Release` has to destroy it.
        m_isTest = true;
    }
}

// Inactive trails are included. The list is taken once, so a trail attached later is not cleared
// with the rest.
void TrackObject::CollectTrails() {
    renders = gameObject().GetComponentsInChildren<TrailRenderer>(true);
}

void TrackObject::ChangeLayer(int layer) {
    // An unknown layer name arrives here as -1. Only the ball's own layer is compared, so when it
    // matches, descendants on other layers stay there.
    if (layer < 0 || gameObject().layer() == layer)
        return;
    SetLayerBelow(transform(), layer);
}

void TrackObject::ChangeLayer(const std::string& layerName) {
    ChangeLayer(LayerMask::NameToLayer(layerName));
}

void TrackObject::DoActive(float dura) {
    m_time = 0.0f;
    m_duration = dura;
    // Without a record the easing stays at its default 0, which is uniform speed.
    if (m_data)
        m_tanTimes = static_cast<int>(m_data->m_speedType);
    transform().set_position(m_startPos);
    // Clearing after the move keeps the trails from drawing a streak from the old place to the
    // start.
    TrailRenderClear();
}

void TrackObject::TrailRenderClear() {
    tracks::ClearTrails(renders);
}

// Two calls of 0.006 s show the carrying: the first returns false without moving the ball, the
// second brings the total to 0.012 s and reaches `OnUpdate`.
bool TrackObject::DoUpdate(float dt) {
    float step = 0.0f;
    return tracks::TakeStep(spiceTime, dt, step) && OnUpdate(step);
}

bool TrackObject::OnUpdate(float /*dt*/) {
    return false;
}

void TrackObject::SetTarDeath() {
    m_notDie = false;
}

// Reaching exactly 0 counts as over: with 3 s and steps of 0.5 s the sixth call returns true.
bool TrackObject::OnBomb(float dt) {
    m_bombTime -= dt;
    return m_bombTime <= 0.0f;
}

void TrackObject::End() {
    if (m_onBomb)
        return;
    m_onBomb = true;
    m_bombTime = m_bombDuration;
    if (const Ref<LuaFunction> onEnd = std::exchange(m_endAction, nullptr); onEnd && m_luaTable) {
        onEnd->CallMethod(*m_luaTable);
        // The script may have fired this ball again, which replaces this component at once.
        if (!IsAlive())
            return;
    }
    OnEnd();
}

void TrackObject::OnEnd() {}

void TrackObject::Release() {
    if (m_onRelease)
        return;
    m_onRelease = true;
    if (m_luaTable) {
        const Ref<LuaFunction> release = std::exchange(m_releaseAction, nullptr);
        // The local references keep the function and the table alive during the call, even if
        // `OnDestroy` clears the fields meanwhile.
        const Ref<LuaTable> table = std::exchange(m_luaTable, nullptr);
        if (release && table) {
            release->CallMethod(*table);
            if (!IsAlive())
                return;
        }
    }
    // The ball may already be gone by now, so it is checked before it is destroyed.
    if (m_isTest && gameObject().IsAlive())
        Object::Destroy(&gameObject());
    OnRelease();
}

void TrackObject::OnRelease() {}

// Values 0 to 3 are passes of the tangent easing, 0 being linear; 4 to 6 become 1 to 3 squarings.
// With 5, a progress of 0.5 goes to 0.25 and then 0.0625.
float TrackObject::GetRunScale(float s) const {
    return m_tanTimes < 4 ? GeScaleTan(s, m_tanTimes) : GetScalePow(s, m_tanTimes - 3);
}

// Each pass maps 0 to 1 onto -45 to 45 degrees and scales the tangent back, so 0, 0.5 and 1 stay
// put. For 0.25 the angle is -22.5 degrees and the result about 0.293. Near 1.5 the angle nears 90
// degrees and the result grows without bound.
float TrackObject::GeScaleTan(float s, int n) const {
    for (int pass = 0; pass < n; ++pass)
        s = (std::tan((9.0f * s - 4.5f) * Mathf::PI / 18.0f) + 1.0f) * 0.5f;
    return s;
}

// The result is `s` to the power 2^n, so three passes give the eighth power; a negative `s` turns
// positive.
float TrackObject::GetScalePow(float s, int n) const {
    for (int pass = 0; pass < n; ++pass)
        s = s * s;
    return s;
}

// 270 becomes -90, but 900 becomes 540 and is still outside, so inputs should lie within one turn
// of the range.
float TrackObject::Clamp(float x) const {
    if (x > 180.0f)
        return x - 360.0f;
    if (x < -180.0f)
        return x + 360.0f;
    return x;
}

Vector3 TrackObject::RotateRound(Vector3 position, Vector3 center, Vector3 axis, float angle) const {
    return center + Quaternion::AngleAxis(angle, axis) * (position - center);
}

// Infinities are refused when all three have the same sign; a point such as (inf, 0, 0) passes,
// which is why `CanMoveTo` tests each component.
bool TrackObject::CheckV3(Vector3 v) const {
    if (std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z))
        return false;
    const float inf = std::numeric_limits<float>::infinity();
    if (v.x == -inf && v.y == -inf && v.z == -inf)
        return false;
    return !(v.x == inf && v.y == inf && v.z == inf);
}

bool TrackObject::CanMoveTo(Vector3 point) const {
    return CheckV3(point) && std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

void TrackObject::LookAlong(Vector3 direction) {
    transform().set_rotation(Quaternion::LookRotation(direction, Vector3::up));
}

// The ball turns first, since `m_dir` is taken from the new forward axis. That axis has length 1,
// so any earlier length of `m_dir` is lost.
void TrackObject::RotateAg(float ag, float x, float y, float z) {
    transform().Rotate({x, y, z}, ag, Space::Self);
    m_dir = transform().forward();
}

// Drops the script references, so a destroyed track does not hold them and a late `End` or
// `Release` calls no script.
void TrackObject::OnDestroy() {
    m_luaTable = nullptr;
    m_endAction = nullptr;
    m_releaseAction = nullptr;
}
