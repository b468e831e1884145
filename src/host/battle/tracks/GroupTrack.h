#pragma once

#include <functional>
#include <map>

#include "engine/physics/Colliders.h"
#include "host/battle/colliders/FightCollider.h"
#include "host/battle/tracks/TrackObject.h"

enum class BGroupFlyType {
    平飞 = 0,         ///< level flight
    扩散 = 1,         ///< spread
    先扩散后平飞 = 2, ///< spread, then level flight
    先扩展后散飞 = 3, ///< expand, then scatter
};

class GroupTrack;

/// The settings of a volley template: its ball slots, spheres under the child "units", and how they fly.
class ColliderGroup : public TrackObject {
public:
    /// Degrees a second about the volley's forward axis.
    float m_rot = 0.0f;
    /// Local z of "units".
    float m_offset = 0.0f;
    BGroupFlyType m_flyType = BGroupFlyType::平飞;
    /// Metres.
    float m_bezierCoe = 2.0f;
    /// Weight of the outward direction in the scatter path.
    float m_ag = 0.5f;
    float m_r = 0.5f;
    List<Ref<SphereCollider>> m_units;
    Ref<Transform> m_fireTrans;
    bool m_hideDraw = false;
    READONLY bool m_isInit = false;

    /// Collects the slots and their offset. Throws `StateError` without a child "units".
    void Init();
    /// Collects the slots once, and hides them.
    void InitUnits();
    void SetR();
    /// False when the offset is unchanged, or there is no "units".
    bool SetOffset(float a);

protected:
    void Awake() override;

private:
    void CollectUnits();
};

/// One ball of a volley: a trigger that flies in the volley's space and reports hits to it.
class ColliderUnit : public FightCollider {
public:
    Ref<GroupTrack> m_track;
    Ref<Transform> m_flTrans;
    Ref<Transform> m_unTrans;
    /// In the volley's space.
    Vector3 startPos;
    Vector3 endPos;
    List<Vector3> posList;
    READONLY Vector3 m_lastPos;

    void SetGroup(GroupTrack& track, Transform& fl);
    void init_0();
    void init_1();
    void init_2();
    void init_3();
    void OnUpdate_0(float sc);
    void OnUpdate_1(float sc);
    void OnUpdate_2(float sc);
    void OnUpdate_3(float sc);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

private:
    Vector3 Bezier(const List<Vector3>& points, float t) const;
    void StartBezier(Vector3 forward);
    void Place(Vector3 localPosition);
    void Face();
    float Length() const;
};

/// A volley in flight: its balls follow their slots' paths while the whole turns about its forward axis.
class GroupTrack : public TrackObject {
public:
    READONLY List<Ref<ColliderUnit>> m_runUnits;
    READONLY Ref<ColliderGroup> m_group;
    float m_bezierCoe = 2.0f;
    float m_ag = 0.5f;
    Ref<Transform> m_unTrans;
    float m_rot = 0.0f;
    float m_r = 1.0f;
    /// Metres a second.
    float m_speed = 0.0f;

    /// Lasts at least a second.
    void InitGroup(ColliderGroup& group, float speed, float dura, float r);
    /// Makes `go` the ball of slot `idx`, counted from 1; nothing beyond the last slot.
    void AddBall(int idx, SceneObject& go, const Ref<LuaTable>& tb, const std::string& tag);
    int GetBallCount() const;
    /// `trig(self, the collider hit, the ball, idx)` for hits on objects tagged `tag`.
    void AddAction(const std::string& tag, int idx, const Ref<LuaTable>& self, const TriggCld::Trigger& trig);
    void RemoveTriggerTag(const std::string& tag);
    void ClearTrigger();
    void TriggerEnter(Collider& other, ColliderUnit& unit);
    void OnUpdate_0(float t);
    void OnUpdate_1(float t);
    void OnUpdate_2(float t);
    void OnUpdate_3(float t);

    bool OnUpdate(float dt) override;
    void OnEnd() override;

protected:
    void OnDestroy() override;

private:
    NATIVE_ONLY void ForEachBall(void (ColliderUnit::*update)(float), float t);
    void ReleaseActions();

    std::map<std::string, Ref<TriggCld>> m_dict;
    void (GroupTrack::*UpdateAct)(float) = nullptr;
};
