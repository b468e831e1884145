/*
 * Moves battle objects along straight, curved and homing tracks, and handles the start, end and
 * release of a timed object. `FightTrack` sets up a track component, starts it for a duration and
 * queues it; its `OnUpdate` then steps what the queue's list holds. The `OnUpdate` of a track
 * returns true once it is finished. In `FTObj`, `End` starts the delay that `OnBomb` counts down,
 * and `Release` calls the script's release function or, for a test object, destroys the object.
 * The last classes show and hide tagged groups of objects.
 */
#include "host/battle/tracks/FightTracks.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/scene/Time.h"
#include "host/battle/tracks/internal/TrackStep.h"
#include "host/engineutil/engine/EngineUtil.h"

namespace {} // namespace

Ref<FightTrack> FightTrack::Init() {
    GenerateObject("FightTrack");
    return Ins();
}

void FightTrack::Enqueue(TrackObject& track, const Ref<LuaTable>& /*lua*/, float dura) {
    const Ref<TrackObject> keep = &track;
    track.DoActive(dura);
    m_queue.m_addQueue.push_back(keep);
}

Ref<FTLine> FightTrack::AddLine(SceneObject& go, const Ref<LuaTable>& lua, float speed, float dura, Vector3 startPos,
                                Vector3 fwd) {
    const Ref<FTLine> line = EngineUtil::NewComponent<FTLine>(go);
    line->InitFight(lua);
    line->InitLine(speed, startPos, fwd);
    Enqueue(*line, lua, dura);
    return line;
}

Ref<FTCurve> FightTrack::AddCurve(SceneObject& go, const Ref<LuaTable>& lua, float dura, Vector3 startPos,
                                  const Ref<Transform>& endTrans, float h) {
    const Ref<FTCurve> curve = EngineUtil::NewComponent<FTCurve>(go);
    curve->InitFight(lua);
    curve->InitCurve(startPos, endTrans, h);
    Enqueue(*curve, lua, dura);
    return curve;
}

Ref<FTAim> FightTrack::AddAim(SceneObject& go, const Ref<LuaTable>& lua, float dura, Vector3 startPos,
                              const Ref<Transform>& endTrans, Vector3 fwd) {
    const Ref<FTAim> aim = EngineUtil::NewComponent<FTAim>(go);
    aim->InitFight(lua);
    aim->InitAim(startPos, endTrans, fwd);
    Enqueue(*aim, lua, dura);
    return aim;
}

void FightTrack::OnUpdate(float dt) {
    m_queue.CheckList();
    // By index, with the size read at each turn, so that a step which makes the list grow cannot
    // invalidate the loop.
    for (size_t index = 0; index < m_queue.m_list.size(); ++index) {
        if (const Ref<TrackObject> track = m_queue.m_list[index])
            m_queue.Step(*track, dt);
    }
}

void FightTrack::RemoveObj(const Ref<TrackObject>& obj) {
    m_queue.m_subQueue.push_back(obj);
}

void FightTrack::Release() {}

void FTLine::InitLine(float speed, Vector3 startPos, Vector3 fwd) {
    m_speed = speed;
    m_startPos = startPos;
    transform().set_forward(fwd);
    // Kept at the length given, which therefore scales the speed: a `fwd` of length 2 doubles it.
    m_dir = fwd;
}

bool FTLine::OnUpdate(float dt) {
    m_time += dt;
    transform().set_position(transform().position() + m_dir * m_speed * dt);
    return m_time >= m_duration;
}

void FTCurve::InitCurve(Vector3 startPos, const Ref<Transform>& trans, float h) {
    m_startPos = startPos;
    m_endTrans = trans;
    m_h = h;
    m_tanTimes = 2;
}

void FTCurve::SetUpForwd(Vector3 direction, float randAg, Vector3 axis) {
    // A direction of length 0.01 or less leaves the previous `upFowd` in place, and the random
    // turn below then applies to that one.
    if (static_cast<double>(direction.magnitude()) > 0.01)
        upFowd = direction.normalized();
    if (randAg > 0.0f)
        upFowd = Quaternion::AngleAxis(Random::Range(-randAg, randAg), axis) * upFowd;
}

bool FTCurve::OnUpdate(float dt) {
    m_time += dt;
    if (m_endTrans) {
        const float t = m_time / m_duration;
        m_dir = m_endTrans->position() - m_startPos;
        // The point comes from the start and the elapsed time, with the end read afresh, so the
        // curve follows a moving target. For a unit `upFowd` and `m_h` 4, it lies 4 off the
        // straight line at `t` 0.5 and about 2.8 off at 0.25.
        nextPos = m_startPos + m_dir * t + upFowd * (m_h * std::sin(t * Mathf::PI));
        m_dir = nextPos - transform().position();
        // Skipping a move of 0.1 or less loses nothing: later points do not depend on this one, so
        // the next move that is long enough catches up.
        if (CanMoveTo(nextPos) && m_dir.magnitude() > 0.1f) {
            LookAlong(m_dir);
            transform().set_position(nextPos);
        }
    }
    return m_time >= m_duration;
}

void FTAim::InitAim(Vector3 startPos, const Ref<Transform>& trans, Vector3 fwd) {
    m_startPos = startPos;
    m_endTrans = trans;
    transform().set_forward(fwd);
    m_dir = fwd;
    m_notDie = true;
}

void FTAim::SetSpeed(float speed, float rotSpeed) {
    m_speed = speed;
    m_rotSpeed = rotSpeed;
}

bool FTAim::OnUpdate(float dt) {
    m_time += dt;
    if (m_notDie && m_endTrans) {
        const Vector3 target = m_endTrans->position();
        const Vector3 position = transform().position();
        // The target is within this step's reach. At speed 20 and `dt` 0.05 the reach is 1, so a
        // target 0.8 away is met exactly and not overshot.
        if (Vector3::Distance(position, target) < m_speed * dt) {
            transform().set_position(target);
            m_onBomb = false;
            return true;
        }
        m_dir = (target - position).normalized();
        const Vector3 forward = transform().forward();
        // The weight is the share of the turn made in this step: a `m_rotSpeed` of 5 and a `dt` of
        // 0.02 give 0.1. The move below follows the object's forward direction and not `m_dir`,
        // which bends the flight into an arc.
        if (forward != m_dir)
            transform().set_forward(Vector3::Lerp(forward, m_dir, Mathf::Clamp01(m_rotSpeed * dt)));
    }
    transform().set_position(transform().position() + transform().forward() * (m_speed * dt));
    return m_time >= m_duration;
}

void FTAim::OnEnd() {
    m_bombTime = 0.0f;
}

void FTObj::Init(const Ref<LuaTable>& table, const Ref<LuaFunction>& act) {
    m_lua = table;
    m_releaseAct = act;
    renders = gameObject().GetComponentsInChildren<TrailRenderer>(true);
}

void FTObj::DoActive(float dura) {
    m_time = 0.0f;
    m_duration = dura;
    // Moved before the trails are cleared, so that the jump to the start leaves no streak.
    transform().set_position(m_startPos);
    TrailRenderClear();
}

void FTObj::TrailRenderClear() {
    tracks::ClearTrails(renders);
}

bool FTObj::DoUpdate(float dt) {
    float step = 0.0f;
    return tracks::TakeStep(spiceTime, dt, step) && OnUpdate(step);
}

bool FTObj::OnUpdate(float /*dt*/) {
    return false;
}

bool FTObj::OnBomb(float dt) {
    // A delay of 0.5 with steps of 0.2 is over on the third call; a delay of 0 is over on the
    // first.
    m_bombTime -= dt;
    return m_bombTime <= 0.0f;
}

void FTObj::End() {
    if (m_onBomb)
        return;
    m_onBomb = true;
    m_bombTime = m_bombDuration;
    // Taken out of its field before the call, so that it cannot run twice. `m_onBomb` is already
    // set, so an `End` called from the script returns at once.
    if (const Ref<LuaFunction> onEnd = std::exchange(m_endAction, nullptr); onEnd && m_lua) {
        onEnd->CallMethod(*m_lua);
        if (!IsAlive())
            return;
    }
    // Runs last, so that an override can still replace the `m_bombTime` set above, and not at all
    // if the script destroyed this object.
    OnEnd();
}

void FTObj::OnEnd() {}

void FTObj::Release() {
    if (m_onRelease)
        return;
    m_onRelease = true;
    if (!m_isTest) {
        const Ref<LuaFunction> release = std::exchange(m_releaseAct, nullptr);
        const Ref<LuaTable> table = std::exchange(m_lua, nullptr);
        if (release && table) {
            release->CallMethod(*table);
            if (!IsAlive())
                return;
        }
    } else if (gameObject().IsAlive()) {
        Object::Destroy(&gameObject());
    }
    OnRelease();
}

void FTObj::OnRelease() {}

void FTObj::OnDestroy() {
    m_lua = nullptr;
    m_releaseAct = nullptr;
    m_endAction = nullptr;
}

void FmtMove::Update() {
    transform().set_localPosition(transform().localPosition() + transform().forward() * Time::deltaTime() * m_speed);
}

void FightObjList::Init() {
    m_isInit = true;
}

void FightObjList::Open() {
    gameObject().SetActive(true);
}

void FightObjList::Close() {
    gameObject().SetActive(false);
}

void FightObjManager::Awake() {
    for (const Ref<FightObjList>& list : m_list) {
        if (list)
            list->gameObject().SetActive(false);
    }
}

void FightObjManager::OpenTag(int idx) {
    for (const Ref<FightObjList>& list : m_list) {
        // Several lists may share an `idx` and open together; lists with another one stay as they
        // are.
        if (list && list->idx == idx)
            list->Open();
    }
}

void FightObjManager::CloseTag(int idx) {
    for (const Ref<FightObjList>& list : m_list) {
        if (list && list->idx == idx)
            list->Close();
    }
}
