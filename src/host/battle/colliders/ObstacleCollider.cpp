/*
 * Counts hits on an obstacle, breaks it once they exceed `HitTimes`, and can restore it later.
 * Hits come from `OnWeaponHit` or from fighters that enter the trigger, and all end in `OnHit`,
 * which turns the collider off and plays the break animation. `Update` then times the effect and
 * hides the object. `RecCollider` undoes the break, and `ObstacleMnger` calls it for every
 * obstacle on its list.
 */
#include "host/battle/colliders/ObstacleCollider.h"

#include "engine/scene/Time.h"
#include "host/battle/colliders/FightCollider.h"
#include "host/battle/colliders/internal/ContactBodies.h"
#include "lua/LuaReference.h"

Ref<ObstacleCollider> ObstacleCollider::GetThisObstacle(SceneObject& go) {
    return go.GetComponent<ObstacleCollider>();
}

void ObstacleCollider::InitTags() {
    // Emptied first, so that a repeated call does not list the tags twice.
    CanDSTags.Clear();
    for (const char* tag : {"PlayerObj", "PlayerObj2", "FightObj", "FightObj2"})
        CanDSTags.Add(tag);
}

void ObstacleCollider::OnWeaponHit(SceneObject& go, int ct) {
    if (const Ref<ObstacleCollider> obstacle = GetThisObstacle(go))
        obstacle->OnHit(ct);
}

Ref<Collider> ObstacleCollider::CCollider() {
    return contactbodies::Shape(gameObject(), m_collider);
}

Ref<Rigidbody> ObstacleCollider::RRigidbody() {
    return contactbodies::Body(gameObject(), RigidbodyConstraints::FreezeAll, m_rigidbody);
}

Ref<FightCollider> ObstacleCollider::GetCollider(SceneObject& go) {
    return go.GetComponent<FightCollider>();
}

void ObstacleCollider::OnHit(int ct) {
    // Hits during a running break do not count, and an obstacle without animators never breaks.
    if (m_onBreak || m_anims.empty())
        return;
    m_times += ct;
    // The limit itself is still survived: with `HitTimes` 3, the fourth single hit breaks it.
    if (m_times <= HitTimes)
        return;
    CCollider()->set_enabled(false);
    // With a `Duration` of 0 no timer starts, so the object stays active with its collider off.
    if (Duration > 0) {
        m_onEff = effGo && EffDura > 0.0f;
        if (m_onEff) {
            // An effect of an earlier break that still lives would otherwise be lost, and never destroyed.
            if (m_eff)
                Object::Destroy(m_eff);
            m_eff = Cast<SceneObject>(Object::Instantiate(*effGo));
            m_eff->transform().SetParent(&transform(), true);
            m_eff->transform().set_localPosition(Vector3::zero);
        }
        m_onBreak = true;
        m_time = 0.0f;
    }
    SetTrigger("tg");
}

void ObstacleCollider::BreakImme() {
    // Fills the count to the limit so that one more hit exceeds it, whatever came before.
    m_times = HitTimes;
    OnHit(1);
}

void ObstacleCollider::RecCollider() {
    m_time = 0.0f;
    m_times = 0;
    m_onBreak = false;
    // Must come before `SetTrigger`, which skips animators that are inactive in the hierarchy.
    gameObject().SetActive(true);
    CCollider()->set_enabled(true);
    SetTrigger("rc");
}

void ObstacleCollider::InitMesh() {
    m_renders = gameObject().GetComponentsInChildren<MeshRenderer>();
    // Set even when no renderer is found, so the search runs only once.
    m_meshInit = true;
}

void ObstacleCollider::OnCamEnter() {
    if (!m_meshInit)
        InitMesh();
}

void ObstacleCollider::OnCamExit() {
    if (!m_meshInit)
        InitMesh();
}

void ObstacleCollider::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (CanDSTags.Contains(tag)) {
        const Ref<FightCollider> fighter = GetCollider(other.gameObject());
        if (!fighter || !fighter->lua)
            return;
        // Holds the table through the call, in case the script clears the fighter's `lua`.
        const Ref<LuaTable> table = fighter->lua;
        if (const Ref<LuaFunction> onObstacle = table->GetFunction("OnObstacle"))
            onObstacle->Call(table, Ref<ObstacleCollider>(this));
        // The script may have destroyed this obstacle.
        if (IsAlive())
            OnHit(1);
    } else if (tag == "Finish") {
        BreakImme();
    }
}

void ObstacleCollider::Awake() {
    RRigidbody()->set_freezeRotation(true);
    CCollider()->set_enabled(true);
    m_anims = gameObject().GetComponentsInChildren<Animator>();
    m_time = 0.0f;
    m_onBreak = false;
    gameObject().set_tag("ctCarpet");
}

void ObstacleCollider::Update() {
    if (!m_onBreak)
        return;
    m_time += Time::deltaTime();
    // With `EffDura` 0.5 and `Duration` 2, the effect goes just after half a second and the object
    // is hidden just after two.
    if (m_onEff && m_time > EffDura) {
        m_onEff = false;
        if (m_eff)
            Object::Destroy(m_eff);
    }
    if (m_time > static_cast<float>(Duration)) {
        m_onBreak = false;
        gameObject().SetActive(false);
    }
}

void ObstacleCollider::SetTrigger(const std::string& trigger) {
    const std::vector<Ref<Animator>> animators = m_anims;
    for (const Ref<Animator>& animator : animators) {
        if (animator && animator->gameObject().activeInHierarchy())
            animator->SetTrigger(trigger);
    }
}

void ObstacleMnger::AddCollider(const Ref<ObstacleCollider>& oc) {
    m_list.push_back(oc);
}

void ObstacleMnger::RecCollider() {
    // The list is emptied before the calls, so each entry is restored once and an obstacle added
    // meanwhile is kept for the next round.
    const std::vector<Ref<ObstacleCollider>> listed = std::exchange(m_list, {});
    for (const Ref<ObstacleCollider>& obstacle : listed) {
        if (obstacle)
            obstacle->RecCollider();
    }
}
