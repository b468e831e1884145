#pragma once

#include "engine/camerapath/SplineAnimator.h"
#include "host/cinematics/PathEventPoint.h"
#include "lua/LuaReference.h"

class Camera;

/// Carries the battle's camera rig along the path on its object, and hands the main-line events that it passes to a
/// script. Nothing moves unless the script calls `OnUpdate`. An error in a callback is logged, and the others go on.
class PathRigAnim : public SplineAnimator {
public:
    /// The script's table, the path's index, and the event.
    using EventCallback = Delegate<void(Ref<LuaTable>, int, Ref<CamPathEvt>)>;
    /// The script's table and the tick's time.
    using CheckCallback = Delegate<void(Ref<LuaTable>, float)>;

    /// The pivot that follows the path, the camera's transform below it, and the group that faces the way.
    READONLY Ref<Transform> moveTrans;
    READONLY Ref<Transform> cameraTrans;
    READONLY Ref<Transform> rolesTrans;
    /// The path that this one chains to, which may be itself.
    READONLY Ref<PathRigAnim> nextPath;
    READONLY int m_pathIdx = 100000;

    /// The three steps of the set-up each act once on a path, and reach those chained after it. Each of those gets an
    /// index that is 100000 higher.
    void InitAnimator(const Ref<Transform>& trans, const Ref<Transform>& camTrans, const Ref<Transform>& roleTrans,
                      int idx);
    void LoadEventRes(const EventCallback& cbk, const Ref<LuaTable>& self);
    /// `checkFunc` is called in a tick in which the camera came closer or zoomed in.
    void SetCallBack(const Ref<LuaTable>& self, const EventCallback& cbk, const CheckCallback& checkFunc);
    /// How many events `LoadEventRes` hands over.
    int GetEventCount() const;

    /// Always from the start.
    void Play() override;
    /// Starts the next path and gives it, without stopping this one.
    Ref<PathRigAnim> PlayNext();
    void OnUpdate(float deltaTime);

    /// For a share of the length: how far through the present segment it lies, and its seconds from the start of the
    /// path and of the segment. All are 0 before the first `Play`.
    float GetStepPercent(float per) const;
    float GetTimeByPercentage(float per) const;
    float GetStepTimeByPercentage(float per) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PrepareEvents();
    void OfferNextPath(const Ref<SplinePath>& cp);
    void SetPos();
    /// Enters the segment that begins at that point; true when there is none.
    bool CaculateCurPoint(int idx);
    void UpdateTime(float deltaTime);
    void UpdatePosition(float deltaTime);
    void UpdateEvents();

    Ref<Camera> cameraCtrl;
    bool m_hasInit = false;
    bool hasLoad = false;
    bool m_hasCbk = false;

    /// The present segment: its ends, the index of the first, its seconds and its share of the length.
    Ref<SplinePoint> prePoint;
    Ref<SplinePoint> nextPoint;
    int m_idx = 0;
    float m_stepDura = 1.0f;
    float m_stepPer = 1.0f;
    Quaternion startRotation;
    Quaternion endRotation;
    /// The camera's rotation that the present step asks for, and its field of view before this tick.
    Quaternion curRotation;
    float lastfov = 0.0f;

    /// How far the rig is through the segment, and through the path's curves.
    float m_stepCurPer = 0.0f;
    float paresePercent = 0.0f;
    float m_camDistance = 0.0f;
    float lastDistance = 0.0f;

    Ref<LuaTable> fightManager;
    EventCallback m_evtAction;
    CheckCallback checkPosAction;
    /// The main-line points by percent, and the index of the next one to reach.
    std::vector<Ref<PathEventPoint>> eventList;
    size_t m_nextEvent = SIZE_MAX;
    int needLoadEvtN = 0;
    /// Set by `PlayNext`, so that a dispatch notices that it has restarted its own path.
    bool m_isNext = false;
};
