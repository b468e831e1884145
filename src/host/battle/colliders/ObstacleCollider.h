#pragma once

#include "engine/animation/Animator.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerListener.h"
#include "host/scripthost/singleton/ComponentSingleton.h"

class FightCollider;

/// An obstacle that fighters break by running into it: it counts their hits, tells the fighter's script, plays its
/// break animation ("tg") and effect when the count passes `HitTimes`, hides `Duration` seconds later, and is made
/// whole again ("rc") by `RecCollider`. A dead fighter, tagged "Finish", breaks it at once.
class ObstacleCollider : public Behaviour, public TriggerListener {
public:
    /// The tags of the colliders that damage obstacles; empty until `InitTags`.
    static inline HashSet<std::string> CanDSTags;

    /// Hits withstood; the one that passes the count breaks the obstacle.
    int HitTimes = 5;
    /// Seconds from the break until the obstacle hides; 0 or less: it stays, and no effect is made.
    int Duration = 5;
    /// Made under the obstacle at the break, when set.
    Ref<SceneObject> effGo;
    /// Seconds that the effect lives; 0 or less: none is made.
    float EffDura = 1.0f;

    static Ref<ObstacleCollider> GetThisObstacle(SceneObject& go);
    /// "PlayerObj", "PlayerObj2", "FightObj" and "FightObj2".
    static void InitTags();
    /// Hits from outside the triggers: weapons and projectiles.
    static void OnWeaponHit(SceneObject& go, int ct);

    /// The sphere, capsule or box collider of the object, in that order; a new sphere when it has none.
    PROPERTY Ref<Collider> CCollider();
    /// The object's rigid body, made when missing, without gravity or angular drag and wholly frozen.
    PROPERTY Ref<Rigidbody> RRigidbody();

    /// The object's own, volley balls included.
    Ref<FightCollider> GetCollider(SceneObject& go);
    void OnHit(int ct);
    void BreakImme();
    /// Makes the obstacle whole: shown, its collider on, its count reset and "rc" sent. The effect is left alone.
    void RecCollider();
    /// Gathers the mesh renderers of the object and its active descendants.
    void InitMesh();
    /// The camera's volume came in or went out; the renderers are gathered on the first.
    void OnCamEnter();
    void OnCamExit();

    void OnTriggerEnter(Collider& other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetTrigger(const std::string& trigger);

    Ref<Collider> m_collider;
    Ref<Rigidbody> m_rigidbody;
    std::vector<Ref<Animator>> m_anims;
    float m_time = 0.0f;
    bool m_onBreak = false;
    bool m_onEff = true;
    Ref<SceneObject> m_eff;
    int m_times = 0;
    bool m_meshInit = false;
    std::vector<Ref<MeshRenderer>> m_renders;
};

/// Collects the obstacles of a battle, so that the scripts can restore them in one call.
class ObstacleMnger : public ComponentSingleton<ObstacleMnger> {
public:
    /// Appends; an obstacle added twice is restored twice.
    void AddCollider(const Ref<ObstacleCollider>& oc);
    /// Restores each live obstacle in order, then forgets them all.
    void RecCollider();

private:
    std::vector<Ref<ObstacleCollider>> m_list;
};
