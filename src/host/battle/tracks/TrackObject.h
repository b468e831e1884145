#pragma once

#include "engine/scene/Behaviour.h"
#include "host/battle/tracks/TrackData.h"
#include "lua/LuaReference.h"

class TrackManager;
class TrailRenderer;

/// Base of every projectile path: it flies until the path ends, then spends `m_bombDuration` seconds in its bomb
/// phase, then is released. The shot table hears "OnEnd" at the end and "Release" at the release, once each. Tracks
/// move only when a manager steps them. Times are seconds.
class TrackObject : public Behaviour {
public:
    /// Shared by every shot of its name; absent for fight tracks and volleys.
    Ref<TrackData> m_data;
    Ref<Transform> m_startTrans;
    /// Most paths follow it, reading its position every step.
    Ref<Transform> m_endTrans;
    Vector3 m_startPos;
    /// Negative while a delayed shot waits.
    float m_time = 0.0f;
    float m_duration = 0.0f;
    /// The start-to-target vector or the flight direction, by kind.
    Vector3 m_dir;
    Ref<TrackManager> m_manager;
    /// Without a shot table the track destroys its ball when it is released.
    bool m_isTest = false;
    Ref<LuaTable> m_luaTable;
    /// Keeps moving while the battle is paused.
    bool m_onPauseDo = false;
    READONLY bool m_onBomb = false;
    READONLY bool m_onRelease = false;
    /// Step time carried until it exceeds 0.01 s.
    float spiceTime = 0.0f;
    bool m_notDie = true;
    float m_bombDuration = 3.0f;
    float m_bombTime = 3.0f;
    /// The easing, a `TrackSpeedType`.
    int m_tanTimes = 0;

    /// For the record-driven paths. Takes "OnEnd" and "Release" from the shot table.
    void Init(const Ref<TrackData>& data, const Ref<Transform>& start, const Ref<Transform>& end,
              const Ref<LuaTable>& luaTrack);
    /// For the paths without a record.
    virtual void InitFight(const Ref<LuaTable>& luaTrack);
    /// Moves the ball and its descendants to `layer` unless the ball is on it already. A layer that the settings do
    /// not name leaves them alone.
    virtual void ChangeLayer(int layer);
    void ChangeLayer(const std::string& layerName);
    /// Starts the flight from `m_startPos`.
    virtual void DoActive(float dura);
    /// One step, with steps below 0.01 s carried. True when the path has ended.
    bool DoUpdate(float dt);
    /// Moves the ball by `dt`; true when the path has ended. The base never ends.
    virtual bool OnUpdate(float dt);
    /// The target has died.
    virtual void SetTarDeath();
    /// Counts the bomb phase down; true when it is over.
    virtual bool OnBomb(float dt);
    /// Starts the bomb phase and calls "OnEnd", once.
    void End();
    virtual void OnEnd();
    /// Calls "Release", once; without a shot table it destroys the ball.
    virtual void Release();
    virtual void OnRelease();
    void TrailRenderClear();

    /// Eased progress of `s`; not clamped, so a path read after its end overshoots.
    float GetRunScale(float s) const;
    /// `n` passes of an easing that is steep at both ends and flat in the middle.
    float GeScaleTan(float s, int n) const;
    /// `n` squarings.
    float GetScalePow(float s, int n) const;
    /// Wraps an angle once into -180 to 180.
    float Clamp(float x) const;
    /// `position` turned about `center` by `angle` degrees about `axis`.
    Vector3 RotateRound(Vector3 position, Vector3 center, Vector3 axis, float angle) const;
    /// False for a point with a NaN or all infinities.
    bool CheckV3(Vector3 v) const;
    /// Turns the ball about its own axis and flies on along its new forward axis.
    void RotateAg(float ag, float x, float y, float z);

protected:
    void OnDestroy() override;

    /// A point that the paths may move the ball to: it passes `CheckV3` and is finite.
    bool CanMoveTo(Vector3 point) const;
    /// Turns the ball to look along `direction`, with world up as its up.
    void LookAlong(Vector3 direction);

    Ref<LuaFunction> m_endAction;
    Ref<LuaFunction> m_releaseAction;
    std::vector<Ref<TrailRenderer>> renders;

private:
    void CollectTrails();
    void TakeShotTable(const Ref<LuaTable>& luaTrack);
};
