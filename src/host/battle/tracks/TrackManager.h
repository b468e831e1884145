#pragma once

#include "host/battle/tracks/TrackData.h"
#include "host/battle/tracks/TrackObject.h"
#include "host/battle/tracks/internal/TrackQueue.h"

class FTLine;
class GroupTrack;

/// The live projectile tracks of a battle. The scripts create them here and step them once a frame with the frame
/// time, `OnPauseUpdate` while the battle is paused. A shot's "OnEnd" and "Release" may fire new shots, but not
/// clear the manager.
class TrackManager : public Singleton<TrackManager> {
public:
    TrackManager();

    READONLY bool m_isFly = false;
    READONLY bool m_isLand = false;

    /// The instance, after `InitSelf`.
    static TrackManager& Init(bool fly, bool land);
    /// Forgets every track, without callbacks, and every random value.
    void InitSelf(bool fly, bool land);

    /// Each makes a fresh track of its kind on `ball` from the record table `table`; it joins at the next step.
    void FlyingTrackForTable(SceneObject& ball, LuaTable& table, const Ref<Transform>& startTrans,
                             const Ref<Transform>& endTrans, float m_duration, const Ref<LuaTable>& luaTrack,
                             bool onPauseDo);
    /// Adds nothing in an air or land battle.
    void DivingTrackForTable(SceneObject& ball, LuaTable& table, const Ref<Transform>& startTrans,
                             const Ref<Transform>& endTrans, float m_duration, const Ref<LuaTable>& luaTrack,
                             bool onPauseDo);
    void LineTrackForTable(SceneObject& ball, LuaTable& table, const Ref<Transform>& startTrans,
                           const Ref<Transform>& endTrans, float m_duration, const Ref<LuaTable>& luaTrack,
                           bool onPauseDo);
    /// Makes a `TrackCurve`.
    void UpCurveForTable(SceneObject& ball, LuaTable& table, const Ref<Transform>& startTrans,
                         const Ref<Transform>& endTrans, float m_duration, const Ref<LuaTable>& luaTrack,
                         bool onPauseDo);
    /// Makes a `TrackUpCurve`.
    void CurveForTable(SceneObject& ball, LuaTable& table, const Ref<Transform>& startTrans,
                       const Ref<Transform>& endTrans, float m_duration, const Ref<LuaTable>& luaTrack, bool onPauseDo);

    /// A straight shot along `fwd`, whose length scales `speed`.
    Ref<FTLine> AddLine(SceneObject& go, const Ref<LuaTable>& lua, float speed, float dura, Vector3 startPos,
                        Vector3 fwd);
    /// A volley from the `ColliderGroup` on `go`; absent when it has none.
    Ref<GroupTrack> AddCldGroup(SceneObject& go, const Ref<LuaTable>& lua, float speed, float dura, float r,
                                Vector3 fwd);

    /// Steps every track; a `dt` of 0 or less only updates the list.
    void OnUpdate(float dt);
    /// Steps only the tracks that keep moving during a pause.
    void OnPauseUpdate(float dt);
    /// Makes the pause tracks ordinary ones, on the layer "Center".
    void OnPauseEnd();
    void RemoveObj(const Ref<TrackObject>& obj);
    /// "Release" for every live track, then none is left. Not from a shot's callback.
    void ReleaseObjs();
    /// Forgets every track without callbacks, and the random values when `randomClear`. Not from a shot's callback.
    void Release(bool randomClear);
    void AddRandom(int value);

    /// Sets the trigger "bomb" of the ball's animator.
    static void OnBallEnd(const Ref<SceneObject>& ball);
    static void OnBallIdle(const Ref<SceneObject>& ball);

    TrackRandom& random();
    /// Into the add queue and the remove queue.
    void Enqueue(const Ref<TrackObject>& track);
    void Dequeue(const Ref<TrackObject>& track);

private:
    template <class Kind>
    Ref<Kind> Create(SceneObject& ball, LuaTable& table, const Ref<Transform>& startTrans,
                     const Ref<Transform>& endTrans, const Ref<LuaTable>& luaTrack, bool onPauseDo);
    void Launch(TrackObject& track, float duration);
    void StepAll(float dt, bool pausedOnly);
    void RefuseWhileStepping(const std::string& operation) const;

    tracks::TrackQueue m_queue;
    Ref<TrackRandom> m_random;
    bool m_stepping = false;
};
