#include "host/battle/colliders/FollowTrans.h"

Ref<Transform> FollowTrans::FollowOn(Transform& a, const Ref<Transform>& paren) {
    const Ref<SceneObject> follower = New<SceneObject>("follow_" + a.name());
    follower->AddComponent<FollowTrans>()->ts = &a;
    follower->transform().SetParent(paren);
    follower->transform().set_position(a.position());
    return &follower->transform();
}

void FollowTrans::LateUpdate() {
    if (ts)
        transform().set_position(ts->position());
}
