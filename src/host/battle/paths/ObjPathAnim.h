#pragma once

#include <optional>

#include "core/Collections.h"
#include "engine/camerapath/SplineAnimator.h"
#include "host/cinematics/PathEventPoint.h"
#include "lua/LuaReference.h"

class ObjPathAnim;

/// How the objects on a path face, as the path's data stores it.
enum class ObjForwardType {
    与本路径相机方向一致 = 0,  ///< as the rotations authored on this path's points
    与本路径相机方向相反 = 1,  ///< as those, with the Euler angles negated
    与本路径移动方向一致 = 10, ///< the way the object moves
    与本路径移动方向相反 = 11, ///< against the way it moves
    与主线相机方向一致 = 20,   ///< as the main line's camera
    与主线相机方向相反 = 21,   ///< against the main line's camera
    与主线移动方向一致 = 30,   ///< as the main line's moving group
    与主线移动方向相反 = 31,   ///< against the main line's moving group
    朝向玩家 = 40,             ///< toward the player's group
    背向玩家 = 41,             ///< with its back to the player's group
    不控制朝向 = 99,           ///< the facing is left alone
};

/// One object's way along a path: by length, at the speeds authored on the control points (at least 1), turning as
/// its path says, and reporting each monster event that it passes once and in order.
class ObjPathMove : public RefCounted {
public:
    /// While set, the object does not move; the main line's facings still apply.
    bool logicPause = false;
    /// The scripts' index of the object, handed back with every callback.
    int m_monsterIdx = 0;
    /// Set when the object was moved onto the next path while its events were handed over.
    bool m_isNext = false;

    READONLY Ref<SplinePath> movePath;
    READONLY Ref<ObjPathAnim> m_anim;
    READONLY Ref<Transform> moveTrans;
    /// The point that begins the present segment, and its seconds and share of the length.
    READONLY int m_idx = 0;
    READONLY float m_stepDura = 1.0f;
    READONLY float m_stepPer = 1.0f;
    /// How far through the segment, the path's length and its curves the object is.
    READONLY float m_stepCurPer = 0.0f;
    READONLY float _percentage = 0.0f;
    READONLY float paresePercent = 0.0f;
    /// Units of length a second, and the seconds that the whole path takes at it.
    READONLY float pathSpeed = 0.0f;
    READONLY float pathTime = 0.0f;
    READONLY bool m_finish = false;

    void InitMove(SplinePath& path, ObjPathAnim& anim, Transform& trans);
    /// Starts again at the beginning of its present path.
    void SetPos();
    /// One step; true once the object has finished.
    bool OnUpdate(float deltaTime);
    /// Goes on to the next path of its present one, from its beginning; nothing without one.
    void PlayNext();
    /// How far through the present segment a share of the length lies, from 0 to 1.
    float GetStepPercent(float per) const;
    /// Hands over the events reached.
    void UpdateEvents();

private:
    friend class ObjPathAnim;

    /// Enters the segment that begins at that point; true when there is none.
    bool EnterSegment(int index);
    void Face(ObjForwardType mode);

    Ref<SplinePoint> prePoint;
    Ref<SplinePoint> nextPoint;
    /// The share of the curves at which the segment ends, and the path's length, taken when the segment is entered.
    float m_nextPercentage = 0.0f;
    float m_pathLength = 0.0f;
    Vector3 m_lastPos;
    Quaternion startRotation;
    Quaternion endRotation;
    /// The monster events still ahead, by percent, and the next one to reach.
    std::vector<Ref<PathEventPoint>> eventQueue;
    size_t m_nextEvent = 0;
    /// What faces the object after each move, and while it is paused.
    std::optional<ObjForwardType> FwdAct;
    std::optional<ObjForwardType> PauseAct;
    /// Set by the path that ticks the object when it has just measured the path that the object is on.
    bool m_shapeKnown = false;
};

/// Carries objects along the path on its object when a script ticks it, and hands the monster events that they pass
/// to the script. Paths chain through their events of code 1200. An error in a callback is logged, and the others go
/// on.
class ObjPathAnim : public SplineAnimator {
public:
    /// The group's table, the object's index, and the event; on preloading, the event's code in place of the index.
    using EventCallback = Delegate<void(Ref<LuaTable>, int, Ref<CamPathEvt>)>;
    /// The group's table and the object's index.
    using EndCallback = Delegate<void(Ref<LuaTable>, int)>;

    /// The main line's camera and moving group, for the facings that follow them.
    Ref<Transform> cameraTrans;
    Ref<Transform> rolesTrans;
    ObjForwardType forwardType = ObjForwardType::与本路径移动方向一致;
    /// The monster event points, highest percent first.
    List<Ref<PathEventPoint>> eventList;
    /// The path chained after this one, which may be itself.
    Ref<ObjPathAnim> nextPath;
    bool m_hasCbk = false;

    /// The three steps of the set-up each act once on a path, and reach those chained after it.
    void InitAnimator(const Ref<Transform>& camTrans, const Ref<Transform>& roleTrans);
    void LoadEventRes(const EventCallback& cbk, const Ref<LuaTable>& self);
    void SetCallBack(const EventCallback& cbk, const EndCallback& mstEnd);
    /// Puts the object at the start of the path; it moves from the next tick on.
    Ref<ObjPathMove> AddMove(Transform& trans, int idx);
    /// Shows the path's object. The objects move whether it plays or not.
    ALLOW_DESTROYED void Play() override;
    /// Moves every object on the path one step, oldest first, and reports those that finish.
    void OnUpdate(float deltaTime);
    void OnEvent(int idx, const Ref<CamPathEvt>& evt);
    void OnMstEnd(int idx);
    void OnEnd();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CollectEvents();
    void OfferNextPath(const Ref<SplinePath>& path);

    EventCallback m_evtAction;
    EndCallback m_mstEndAct;
    Ref<LuaTable> m_group;
    std::vector<Ref<ObjPathMove>> moveQueue;
    /// Oldest first.
    std::vector<Ref<ObjPathMove>> moveList;
    bool m_hasInit = false;
    bool hasLoad = false;
};
