/*
 * Turns a camera's trigger contacts into calls to Lua or to obstacles. AddCollider finds or
 * creates the component and Init arms it; each enter or exit then goes to Report, which picks the
 * receiver by the other object's tag. Release drops the callbacks and the tags, after which
 * contacts have no effect until the next Init.
 */
#include "host/cameras/CamCollider.h"

#include "core/Log.h"
#include "engine/physics/Colliders.h"
#include "engine/scene/SceneObject.h"
#include "host/battle/colliders/FightCollider.h"
#include "host/battle/colliders/ObstacleCollider.h"

// A component found on the object or below it is reused and set up again, so a second call
// replaces the table and both callbacks.
Ref<CamCollider> CamCollider::AddCollider(SceneObject& go, const Ref<LuaTable>& lua, const Callback& cb,
                                          const Callback& cb2) {
    Ref<CamCollider> camera = go.GetComponent<CamCollider>();
    if (!camera)
        camera = go.GetComponentInChildren<CamCollider>();
    if (!camera)
        camera = go.AddComponent<CamCollider>();
    camera->Init(lua, cb, cb2);
    return camera;
}

// The fighter tags start afresh, so AddKey has to follow Init. The obstacle tags are only added
// to, and those from AddBR last until Release.
void CamCollider::Init(const Ref<LuaTable>& lua, const Callback& cb, const Callback& cb2) {
    m_lua = lua;
    m_enterCB = cb;
    m_exitCB = cb2;
    const Ref<Collider> trigger = CCollider();
    trigger->set_enabled(true);
    trigger->set_isTrigger(true);
    m_hset.Clear();
    for (const char* tag : {"Player", "Monster", "Boss"})
        m_hset.Add(tag);
    m_hsetBR.Add("ctCarpet");
}

void CamCollider::AddKey(const std::string& k) {
    m_hset.Add(k);
}

void CamCollider::AddBR(const std::string& k) {
    m_hsetBR.Add(k);
}

void CamCollider::Release() {
    m_lua = nullptr;
    m_enterCB = nullptr;
    m_exitCB = nullptr;
    m_hset.Clear();
    m_hsetBR.Clear();
}

// Prefers a sphere, then a capsule, then a box already on the object, and adds a sphere only when
// there is none. The choice is kept while that collider is alive.
Ref<Collider> CamCollider::CCollider() {
    if (m_collider && m_collider->IsAlive())
        return m_collider;
    Ref<Collider> found = GetComponent<SphereCollider>();
    if (!found)
        found = GetComponent<CapsuleCollider>();
    if (!found)
        found = GetComponent<BoxCollider>();
    m_collider = found ? found : Ref<Collider>(gameObject().AddComponent<SphereCollider>());
    return m_collider;
}

void CamCollider::OnDestroy() {
    Release();
}

void CamCollider::OnTriggerEnter(Collider& other) {
    Report(other, true);
}

void CamCollider::OnTriggerExit(Collider& other) {
    Report(other, false);
}

// A tag in both sets counts as a fighter's only. A fighter tag on an object without a
// FightCollider is ignored.
void CamCollider::Report(Collider& other, bool entering) {
    // Holds a reference to this component for the whole call, even if the callback gives up the
    // others.
    const Ref<CamCollider> self = this;
    SceneObject& object = other.gameObject();
    const std::string& tag = object.tag();
    if (m_hset.Contains(tag)) {
        // Copies, since the callback may release them.
        const Callback callback = entering ? m_enterCB : m_exitCB;
        const Ref<LuaTable> table = m_lua;
        if (!table || !callback)
            return;
        if (const Ref<FightCollider> fighter = object.GetComponent<FightCollider>())
            logging::Guarded([&] { callback(table, fighter); });
    } else if (m_hsetBR.Contains(tag)) {
        // This path needs neither the Lua table nor a callback.
        if (const Ref<ObstacleCollider> obstacle = ObstacleCollider::GetThisObstacle(object))
            entering ? obstacle->OnCamEnter() : obstacle->OnCamExit();
    }
}
