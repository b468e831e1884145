/*
 * Passes trigger contacts on to script functions chosen by the other object's tag. `AddAction`
 * files one `TriggCollider` a tag in `m_dict`; an enter report looks up the tag and runs its
 * record if the other object carries a `FightCollider`. Stay reports do the same only while
 * `m_stay` is set. The remaining methods set up the collider and rigid body that the contacts
 * depend on, both fetched through `CCollider` and `RRigidbody`.
 */
#include "host/battle/colliders/FightCollider.h"

#include "engine/graphics/Renderer.h"
#include "host/battle/colliders/FollowTrans.h"
#include "host/battle/colliders/internal/ContactBodies.h"

Ref<Collider> FightCollider::CCollider() {
    return contactbodies::Shape(gameObject(), m_collider);
}

Ref<Rigidbody> FightCollider::RRigidbody() {
    return contactbodies::Body(gameObject(), RigidbodyConstraints::None, m_rigidbody);
}

Ref<FightCollider> FightCollider::AddCollider(SceneObject& go, const Ref<LuaTable>& table, const std::string& tag,
                                              bool beDst) {
    Ref<FightCollider> collider = go.GetComponent<FightCollider>();
    if (!collider)
        collider = go.GetComponentInChildren<FightCollider>();
    if (!collider)
        collider = go.AddComponent<FightCollider>();
    // `Init` works on the object that carries the component, so a collider found on a descendant
    // puts the tag there and not on `go`.
    collider->Init(table, tag, beDst);
    return collider;
}

Ref<FightCollider> FightCollider::GetCollider(SceneObject& go) {
    return go.GetComponent<FightCollider>();
}

void FightCollider::DisableFightCollider(SceneObject& go) {
    if (const Ref<FightCollider> collider = GetCollider(go))
        Object::Destroy(collider);
}

void FightCollider::Init(const Ref<LuaTable>& table, const std::string& tag, bool beDst) {
    lua = table;
    gameObject().set_tag(tag);
    // Without `beDst` the rigid body is not touched, nor made when missing.
    if (beDst)
        RRigidbody()->set_freezeRotation(true);
    OpenTrigger();
}

void FightCollider::OpenTrigger() {
    const Ref<Collider> collider = CCollider();
    collider->set_enabled(true);
    collider->set_isTrigger(true);
}

void FightCollider::CloseTrigger() {
    CCollider()->set_isTrigger(false);
}

void FightCollider::SetAble() {
    CCollider()->set_enabled(true);
}

void FightCollider::SetDisable() {
    CCollider()->set_enabled(false);
}

void FightCollider::AddAction(const std::string& tag, int idx, const Ref<LuaTable>& sf,
                              const TriggCollider::Trigger& trig) {
    m_dict[tag] = New<TriggCollider>(sf, idx, trig);
}

void FightCollider::RemoveTriggerTag(const std::string& tag) {
    m_dict.erase(tag);
}

void FightCollider::ClearTrigger() {
    // The records are released while still filed; whatever a script registers during the release
    // is then cleared with them.
    ReleaseAll();
    m_dict.clear();
}

void FightCollider::RemveRigidbody() {
    // Looks the body up without `RRigidbody`, which would make one just to destroy it.
    const Ref<Rigidbody> body = m_rigidbody ? m_rigidbody : gameObject().GetComponent<Rigidbody>();
    if (body)
        Object::DestroyImmediate(body);
    m_rigidbody = nullptr;
}

void FightCollider::OnRoleDeath() {
    CCollider()->set_isTrigger(false);
    RRigidbody()->isKinematic = true;
    // `ObstacleCollider` breaks at once when a collider with this tag enters it.
    gameObject().set_tag("Finish");
}

void FightCollider::InitRenderer(SkinnedMeshRenderer& renderer) {
    if (const Ref<Transform> root = renderer.rootBone()) {
        transform().SetParent(root, true);
        // Only rotation and scale are reset under the bone; the position comes from `FollowTo`
        // below.
        transform().set_localEulerAngles(Vector3::zero);
        transform().set_localScale(Vector3::one);
    }
    FollowTrans::FollowTo(gameObject(), renderer.transform());
    RRigidbody()->set_freezeRotation(true);
}

void FightCollider::OnTriggerEnter(Collider& other) {
    // An enter report uses up a pending request even when its tag has no record.
    m_stay = false;
    const Ref<TriggCollider> record = Registered(other.gameObject().tag());
    if (!record)
        return;
    if (const Ref<FightCollider> target = GetCollider(other.gameObject()))
        record->Excute(target);
}

void FightCollider::OnTriggerStay(Collider& other) {
    if (!m_stay)
        return;
    const Ref<TriggCollider> record = Registered(other.gameObject().tag());
    // Cleared before the script runs, so a request made during the call stands for the next
    // report. An unregistered tag uses up the request too.
    m_stay = false;
    if (!record)
        return;
    if (const Ref<FightCollider> target = GetCollider(other.gameObject()))
        record->Excute(target);
}

void FightCollider::OnDestroy() {
    lua = nullptr;
    ReleaseAll();
}

Ref<TriggCollider> FightCollider::Registered(const std::string& tag) const {
    // A lookup with `[]` would file an empty record for each unknown tag.
    const auto found = m_dict.find(tag);
    return found == m_dict.end() ? nullptr : found->second;
}

void FightCollider::ReleaseAll() {
    // A script called from a release may register again, so the records are taken first.
    std::vector<Ref<TriggCollider>> records;
    // The copied references also keep each record alive until its release is over, even if a
    // script removes its tag.
    for (const auto& [tag, record] : m_dict)
        records.push_back(record);
    for (const Ref<TriggCollider>& record : records)
        record->Release();
}
