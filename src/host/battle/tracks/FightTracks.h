#pragma once

#include <deque>

#include "engine/physics/Colliders.h"
#include "host/battle/tracks/TrackObject.h"
#include "host/battle/tracks/internal/TrackQueue.h"
#include "host/scripthost/singleton/ComponentSingleton.h"

class FTLine;
class FTCurve;
class FTAim;

/// Steps the fight projectiles, which need no record, on its persistent object "FightTrack".
class FightTrack : public ComponentSingleton<FightTrack> {
public:
    Ref<Transform> ParentTrans;

    static Ref<FightTrack> Init();

    Ref<FTLine> AddLine(SceneObject& go, const Ref<LuaTable>& lua, float speed, float dura, Vector3 startPos,
                        Vector3 fwd);
    Ref<FTCurve> AddCurve(SceneObject& go, const Ref<LuaTable>& lua, float dura, Vector3 startPos,
                          const Ref<Transform>& endTrans, float h);
    Ref<FTAim> AddAim(SceneObject& go, const Ref<LuaTable>& lua, float dura, Vector3 startPos,
                      const Ref<Transform>& endTrans, Vector3 fwd);

    /// Steps every track, also for a `dt` of 0.
    void OnUpdate(float dt);
    void RemoveObj(const Ref<TrackObject>& obj);
    /// Leaves the list as it is.
    void Release();

private:
    void Enqueue(TrackObject& track, const Ref<LuaTable>& lua, float dura);

    tracks::TrackQueue m_queue;
};

/// Straight on along its direction, whose length scales its speed.
class FTLine : public TrackObject {
public:
    float m_speed = 0.0f;

    void InitLine(float speed, Vector3 startPos, Vector3 fwd);
    bool OnUpdate(float dt) override;
};

/// A sine arc toward its target, with linear progress.
class FTCurve : public TrackObject {
public:
    float m_h = 0.0f;
    Vector3 upFowd = Vector3::up;
    READONLY Vector3 nextPos;

    void InitCurve(Vector3 startPos, const Ref<Transform>& trans, float h);
    /// Bulges toward `direction` when it is longer than 0.01, turned about `axis` by up to `randAg` degrees.
    void SetUpForwd(Vector3 direction, float randAg, Vector3 axis);
    bool OnUpdate(float dt) override;
};

/// Steers toward its target, and hits it once within one step's reach.
class FTAim : public TrackObject {
public:
    /// Metres a second.
    float m_speed = 1.0f;
    /// The share of the turn toward the target made in a second.
    float m_rotSpeed = 1.0f;

    void InitAim(Vector3 startPos, const Ref<Transform>& trans, Vector3 fwd);
    void SetSpeed(float speed, float rotSpeed);
    bool OnUpdate(float dt) override;
    void OnEnd() override;
};

/// A projectile that the scripts step themselves, with the lifecycle of a track.
class FTObj : public Behaviour {
public:
    bool m_isTest = false;
    READONLY bool m_onRelease = false;
    READONLY bool m_onBomb = false;
    Ref<LuaTable> m_lua;
    float m_time = 0.0f;
    float m_duration = 0.0f;
    Vector3 m_startPos;
    float spiceTime = 0.0f;
    float m_bombDuration = 3.0f;
    float m_bombTime = 3.0f;

    /// `act` is called with `table` at the release.
    void Init(const Ref<LuaTable>& table, const Ref<LuaFunction>& act);
    virtual void DoActive(float dura);
    void TrailRenderClear();
    bool DoUpdate(float dt);
    virtual bool OnUpdate(float dt);
    virtual bool OnBomb(float dt);
    void End();
    virtual void OnEnd();
    virtual void Release();
    virtual void OnRelease();

protected:
    void OnDestroy() override;

private:
    Ref<LuaFunction> m_releaseAct;
    Ref<LuaFunction> m_endAction;
    std::vector<Ref<TrailRenderer>> renders;
};

/// Drifts along its forward axis.
class FmtMove : public Behaviour {
public:
    /// Metres a second.
    float m_speed = 0.0f;

protected:
    void Update() override;
};

enum class PosRotType {
    世界坐标 = 0,    ///< world coordinates
    自身坐标 = 1,    ///< own coordinates
    主路径方向 = 10, ///< along the main path
    主路径反向 = 11, ///< against the main path
};

/// Formation settings for the scripts.
class FightFmtion : public TrackObject {
public:
    int m_count = 0;
    int m_rotSpeed = 0;
    float m_startDs = 0.0f;
    PosRotType m_dsType = PosRotType::世界坐标;
    int m_starRot = 0;
    PosRotType m_rotType = PosRotType::世界坐标;
};

/// Colliders of one fight object.
class FightTrigObj : public Behaviour {
public:
    Ref<Transform> m_parent;
    Ref<SphereCollider> m_cld_1;
    Ref<SphereCollider> m_cld_2;
};

/// A group of fight objects that is shown and hidden together.
class FightObjList : public Behaviour {
public:
    int idx = 0;
    List<Ref<FightTrigObj>> m_list;
    READONLY bool m_isInit = false;

    void Init();
    void Open();
    void Close();
};

/// Hides every group at the start, and shows or hides the groups of a number.
class FightObjManager : public Behaviour {
public:
    List<Ref<FightObjList>> m_list;

    void OpenTag(int idx);
    void CloseTag(int idx);

protected:
    void Awake() override;
};
