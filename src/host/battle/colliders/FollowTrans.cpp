/*
 * Keeps one object at another's position with two components: `FollowTrans` copies the full
 * position in `LateUpdate`, `FollowTransZ` copies x and z in `Update`. `Follow` and `FollowOn`
 * make a new object for this, while `GetFollow` and `FollowTo` put the component on an existing
 * one. All of them also place the object at once, so it does not wait for the next frame. The
 * target `ts` may be changed at any time.
 */
#include "host/battle/colliders/FollowTrans.h"

namespace {

template <class Follower>
Ref<Follower> NewFollower(Transform& a, const Ref<Transform>& paren) {
    const Ref<SceneObject> object = New<SceneObject>("follow_" + a.gameObject().name());
    const Ref<Follower> follower = object->AddComponent<Follower>();
    follower->ts = &a;
    // Parenting comes before the callers set the world position, so the parent's own place does
    // not shift the follower.
    if (paren)
        object->transform().SetParent(paren, true);
    return follower;
}

} // namespace

Ref<Transform> FollowTrans::Follow(Transform& a) {
    return FollowOn(a, nullptr);
}

Ref<Transform> FollowTrans::FollowOn(Transform& a, const Ref<Transform>& paren) {
    const Ref<FollowTrans> follower = NewFollower<FollowTrans>(a, paren);
    follower->transform().set_position(a.position());
    return &follower->transform();
}

Ref<FollowTrans> FollowTrans::GetFollow(Transform& a, Transform& b) {
    // Reusing the component means that a second call changes the target and does not add a rival
    // follower.
    const Ref<FollowTrans> follower = a.gameObject().GetOrAddComponent<FollowTrans>();
    follower->ts = &b;
    a.set_position(b.position());
    a.gameObject().SetActive(true);
    return follower;
}

void FollowTrans::FollowTo(SceneObject& go, Transform& a) {
    go.GetOrAddComponent<FollowTrans>()->ts = &a;
    go.transform().set_position(a.position());
}

void FollowTrans::Awake() {
    _cachedTransform = &transform();
}

void FollowTrans::LateUpdate() {
    // Without a target the object stays where it was last put.
    if (ts)
        transform().set_position(ts->position());
}

Ref<Transform> FollowTransZ::Follow(Transform& a) {
    return FollowOn(a, nullptr);
}

Ref<Transform> FollowTransZ::FollowOn(Transform& a, const Ref<Transform>& paren) {
    const Ref<FollowTransZ> follower = NewFollower<FollowTransZ>(a, paren);
    // Called directly so that the new object is in place before its first frame.
    follower->Update();
    return &follower->transform();
}

Ref<FollowTransZ> FollowTransZ::GetFollow(Transform& a, Transform& b) {
    const Ref<FollowTransZ> follower = a.gameObject().GetOrAddComponent<FollowTransZ>();
    follower->ts = &b;
    follower->Update();
    a.gameObject().SetActive(true);
    return follower;
}

void FollowTransZ::FollowTo(SceneObject& go, Transform& a) {
    const Ref<FollowTransZ> follower = go.GetOrAddComponent<FollowTransZ>();
    follower->ts = &a;
    follower->Update();
}

void FollowTransZ::Update() {
    if (!ts)
        return;
    const Vector3 target = ts->position();
    // A target at (3, 5, -2) puts the object at (3, 0, -2).
    m_pos = {target.x, 0.0f, target.z};
    transform().set_position(m_pos);
}
