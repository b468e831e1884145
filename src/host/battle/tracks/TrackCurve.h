#pragma once

#include "host/battle/tracks/TrackObject.h"

/// An arc toward the target in a plane turned about the flight direction, optionally orbited, with extra shots
/// fanned out or entwined when the record asks for several.
class TrackCurve : public TrackObject {
public:
    /// Metres.
    float m_high = 0.0f;
    /// Degrees of the arc plane about the flight direction.
    float m_RotCoe = 30.0f;
    /// Orbit phase at launch, degrees.
    float m_startRot = 0.0f;
    READONLY Vector3 m_rotDir;
    /// Degrees a second.
    float m_rotSpeed = 0.0f;
    float m_rotRadiu = 0.0f;
    /// Where the arc bulges.
    Vector3 UPDir = Vector3::up;
    int rotTypeInt = 0;
    /// Cloned for the extra shots when the shot table has no "PopBallObj".
    Ref<SceneObject> m_testBall;
    READONLY float run_rotSpeed = 0.0f;
    READONLY float run_rotRadiu = 0.0f;

    /// The shot table's "PopBallObj", else a clone of `m_testBall`, else none.
    Ref<SceneObject> GetBall();
    void InitFun();
    /// Makes the extra shots.
    void CaculateSub();
    /// `baseValue` spread by up to `randomValue` percent either way; below 1 nothing is drawn.
    float GetRandomValue(float baseValue, int randomValue);

    void DoActive(float dura) override;
    bool OnUpdate(float dt) override;
    void OnEnd() override;
    void OnRelease() override;

protected:
    /// The arc step, shared with the extra shots.
    bool ArcStep(float dt);
    /// World up turned by `angle` about `direction`.
    Vector3 TurnedUp(float angle, Vector3 direction) const;
    TrackRandom& Random() const;

private:
    Ref<LuaFunction> m_GetFun;
};

/// One extra shot of a multi-shot arc, with its own copy of the target.
class TrackCurveSub : public TrackCurve {
public:
    /// The target copy, or the target itself in test mode.
    Ref<SceneObject> m_endGo;

    /// Extra shot `idx` of `curve`, counted from 2, launched `delay` seconds after it.
    void DoSubActive(TrackCurve& curve, int idx, float delay);

    bool OnUpdate(float dt) override;
    /// Hands the ball back through "ReleaseSubBall", or destroys it.
    void Release() override;

protected:
    void OnDestroy() override;

private:
    void DestroyBall(const std::string& reason);

    Ref<LuaFunction> m_releaseFunc;
};

/// An arc whose plane stays within 70 degrees of upright in the record, and within 89 in the shot.
class TrackUpCurve : public TrackCurve {
public:
    void DoActive(float dura) override;
};
