/*
 * Creates the projectile tracks, holds them in a queue and steps them frame by frame. Each launch
 * adds a component to the ball, prepares it and puts it into the add queue; the next `CheckList`
 * brings it into the list that is walked. Removals go through a queue as well, so shot callbacks
 * may fire or remove tracks in the middle of a walk. Operations that would empty the list refuse
 * to run during one, for which `m_stepping` is the mark. The manager also owns the random source
 * that the paths draw from.
 */
#include "host/battle/tracks/TrackManager.h"

#include "engine/animation/Animator.h"
#include "host/battle/tracks/FightTracks.h"
#include "host/battle/tracks/GroupTrack.h"
#include "host/battle/tracks/TrackCurve.h"
#include "host/battle/tracks/TrackPaths.h"
#include "host/engineutil/engine/EngineUtil.h"
#include "host/scripthost/luadata/LuaTableExtend.h"
#include "host/services/util/SceneLayers.h"

// The source exists from the start, so values can be pushed before `Init` is called.
TrackManager::TrackManager() : m_random(New<TrackRandom>()) {}

TrackManager& TrackManager::Init(bool fly, bool land) {
    TrackManager& manager = Ins();
    manager.InitSelf(fly, land);
    return manager;
}

// The check comes first, so a refused call changes nothing. The random source is replaced, not
// cleared, which also takes its position back to the first value; `Release` with `randomClear`
// keeps the position.
void TrackManager::InitSelf(bool fly, bool land) {
    RefuseWhileStepping("InitSelf");
    m_isFly = fly;
    m_isLand = land;
    m_random = New<TrackRandom>();
    m_queue.Clear();
}

// The order matters: `Init` chooses the ball's layer from `m_onPauseDo`, so the flag is set before
// it, and `InitFun` runs once the record and the start position are in place.
template <class Kind>
Ref<Kind> TrackManager::Create(SceneObject& ball, LuaTable& table, const Ref<Transform>& startTrans,
                               const Ref<Transform>& endTrans, const Ref<LuaTable>& luaTrack, bool onPauseDo) {
    const Ref<Kind> track = EngineUtil::NewComponent<Kind>(ball);
    track->m_manager = this;
    track->m_onPauseDo = onPauseDo;
    const Ref<TrackData> record = TrackDataManager::Ins().LuaTrack(table);
    // The stored record may stem from an earlier table of the same name, so a flying shot takes
    // its angle from its own table. The record is shared, so the new value also applies to the
    // other tracks that hold it.
    if constexpr (std::is_same_v<Kind, TrackFlying>)
        record->m_angleRange = LuaTableExtend::GetInt(table, "angleRange");
    track->Init(record, startTrans, endTrans, luaTrack);
    // True for `TrackCurve` itself and for the kinds derived from it.
    if constexpr (std::is_base_of_v<TrackCurve, Kind>)
        track->InitFun();
    return track;
}

// `keep` holds the track through `DoActive` until the queue has its own reference. Queuing comes
// last, so the time and duration are set before the first step.
void TrackManager::Launch(TrackObject& track, float duration) {
    const Ref<TrackObject> keep = &track;
    track.DoActive(duration);
    m_queue.m_addQueue.push_back(keep);
}

void TrackManager::FlyingTrackForTable(SceneObject& ball, LuaTable& table, const Ref<Transform>& startTrans,
                                       const Ref<Transform>& endTrans, float m_duration, const Ref<LuaTable>& luaTrack,
                                       bool onPauseDo) {
    Launch(*Create<TrackFlying>(ball, table, startTrans, endTrans, luaTrack, onPauseDo), m_duration);
}

void TrackManager::DivingTrackForTable(SceneObject& ball, LuaTable& table, const Ref<Transform>& startTrans,
                                       const Ref<Transform>& endTrans, float m_duration, const Ref<LuaTable>& luaTrack,
                                       bool onPauseDo) {
    // Returning before `Create` leaves the ball without a track component, so neither "OnEnd" nor
    // "Release" of `luaTrack` is called for this shot.
    if (m_isFly || m_isLand)
        return;
    Launch(*Create<TrackDiving>(ball, table, startTrans, endTrans, luaTrack, onPauseDo), m_duration);
}

void TrackManager::LineTrackForTable(SceneObject& ball, LuaTable& table, const Ref<Transform>& startTrans,
                                     const Ref<Transform>& endTrans, float m_duration, const Ref<LuaTable>& luaTrack,
                                     bool onPauseDo) {
    Launch(*Create<TrackLine>(ball, table, startTrans, endTrans, luaTrack, onPauseDo), m_duration);
}

void TrackManager::UpCurveForTable(SceneObject& ball, LuaTable& table, const Ref<Transform>& startTrans,
                                   const Ref<Transform>& endTrans, float m_duration, const Ref<LuaTable>& luaTrack,
                                   bool onPauseDo) {
    Launch(*Create<TrackCurve>(ball, table, startTrans, endTrans, luaTrack, onPauseDo), m_duration);
}

void TrackManager::CurveForTable(SceneObject& ball, LuaTable& table, const Ref<Transform>& startTrans,
                                 const Ref<Transform>& endTrans, float m_duration, const Ref<LuaTable>& luaTrack,
                                 bool onPauseDo) {
    Launch(*Create<TrackUpCurve>(ball, table, startTrans, endTrans, luaTrack, onPauseDo), m_duration);
}

// Such a shot has no record, so nothing is looked up by name. `InitLine` receives the start
// position before `DoActive`, whose base version places the ball at `m_startPos`.
Ref<FTLine> TrackManager::AddLine(SceneObject& go, const Ref<LuaTable>& lua, float speed, float dura, Vector3 startPos,
                                  Vector3 fwd) {
    const Ref<FTLine> line = EngineUtil::NewComponent<FTLine>(go);
    line->InitFight(lua);
    line->InitLine(speed, startPos, fwd);
    line->DoActive(dura);
    m_queue.m_addQueue.push_back(line);
    return line;
}

Ref<GroupTrack> TrackManager::AddCldGroup(SceneObject& go, const Ref<LuaTable>& lua, float speed, float dura, float r,
                                          Vector3 fwd) {
    const Ref<GroupTrack> volley = EngineUtil::NewComponent<GroupTrack>(go);
    const Ref<ColliderGroup> group = go.GetComponent<ColliderGroup>();
    // The volley is not queued in this case, so the manager does not step it; callers must check
    // the result for null.
    if (!group)
        return nullptr;
    go.transform().set_rotation(Quaternion::LookRotation(fwd, Vector3::up));
    const Vector3 angles = go.transform().localEulerAngles();
    // The look rotation is made in world space, so under a tilted parent the local angles can
    // contain a roll. Setting z to 0 removes it and keeps the local pitch and yaw.
    go.transform().set_localEulerAngles({angles.x, angles.y, 0.0f});
    volley->InitFight(lua);
    volley->InitGroup(*group, speed, dura, r);
    m_queue.m_addQueue.push_back(volley);
    return volley;
}

// `CheckList` runs even when `dt` is 0, so queued additions and removals take effect without any
// movement.
void TrackManager::StepAll(float dt, bool pausedOnly) {
    m_queue.CheckList();
    if (dt <= 0.0f)
        return;
    const tracks::Walking walking(m_stepping);
    // The list cannot change during the walk: new tracks wait in the add queue.
    for (size_t index = 0; index < m_queue.m_list.size(); ++index) {
        // A copy of the reference keeps the track alive while its own callbacks run.
        const Ref<TrackObject> track = m_queue.m_list[index];
        if (!track || (pausedOnly && !track->m_onPauseDo))
            continue;
        m_queue.Step(*track, dt);
    }
}

void TrackManager::OnUpdate(float dt) {
    StepAll(dt, false);
}

void TrackManager::OnPauseUpdate(float dt) {
    StepAll(dt, true);
}

// Pause tracks were put on "Default" by `Init`; here they join the others on "Center" and lose the
// flag, so a later `OnPauseUpdate` skips them. `CheckList` goes first to include those launched
// since the last step.
void TrackManager::OnPauseEnd() {
    m_queue.CheckList();
    // The copy keeps the walk and its tracks intact whatever an override of `ChangeLayer` does to
    // the list.
    const std::vector<Ref<TrackObject>> snapshot = m_queue.m_list;
    for (const Ref<TrackObject>& track : snapshot) {
        if (!track || !track->m_onPauseDo)
            continue;
        track->ChangeLayer(scenelayers::Required("Center"));
        track->m_onPauseDo = false;
    }
}

// Just queues the removal, without "OnEnd" or "Release", so it may be called during a step.
void TrackManager::RemoveObj(const Ref<TrackObject>& obj) {
    m_queue.m_subQueue.push_back(obj);
}

// Waiting tracks are merged first so that they hear "Release" as well. Just the list is emptied at
// the end: a shot fired from a "Release" callback sits in the add queue and joins at the next
// step.
void TrackManager::ReleaseObjs() {
    RefuseWhileStepping("ReleaseObjs");
    m_queue.CheckList();
    {
        // The inner block ends the walk before the list is cleared.
        const tracks::Walking walking(m_stepping);
        for (size_t index = 0; index < m_queue.m_list.size(); ++index) {
            if (const Ref<TrackObject> track = m_queue.m_list[index])
                track->Release();
        }
    }
    m_queue.m_list.clear();
}

// Unlike `ReleaseObjs`, this leaves the balls as they are and does not tell their shot tables.
void TrackManager::Release(bool randomClear) {
    RefuseWhileStepping("Release");
    m_queue.Clear();
    if (randomClear)
        m_random->Clear();
}

// Values are drawn in the order of the pushes. Push them after `InitSelf`, which drops the earlier
// ones.
void TrackManager::AddRandom(int value) {
    m_random->AddRandom(value);
}

void TrackManager::OnBallEnd(const Ref<SceneObject>& ball) {
    if (!ball || !ball->activeInHierarchy())
        return;
    Ref<Animator> animator = ball->GetComponent<Animator>();
    // The ball's own animator is preferred; the search below it includes inactive children.
    if (!animator)
        animator = ball->GetComponentInChildren<Animator>(true);
    if (animator)
        animator->SetTrigger("bomb");
}

void TrackManager::OnBallIdle(const Ref<SceneObject>& /*ball*/) {}

// `InitSelf` replaces the source, so do not keep this reference beyond it.
TrackRandom& TrackManager::random() {
    return *m_random;
}

void TrackManager::Enqueue(const Ref<TrackObject>& track) {
    m_queue.m_addQueue.push_back(track);
}

void TrackManager::Dequeue(const Ref<TrackObject>& track) {
    m_queue.m_subQueue.push_back(track);
}

// Emptying the list under a running walk would cut it short, so the call throws at once.
// `operation` is the method name for the message, as in "TrackManager.InitSelf".
void TrackManager::RefuseWhileStepping(const std::string& operation) const {
    if (m_stepping)
        throw StateError("TrackManager." + operation + " may not be called while the tracks are being stepped");
}
