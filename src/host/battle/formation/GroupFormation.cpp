/*
 * Keeps the places of a squad as child transforms and moves the squad as a whole by its root.
 * `GetFormation` runs `Init`, which has to find the children before the slots can be used.
 * `SetCurIdx` then picks the slot that `LerpFMT`, `LerpNear`, `LerpFreeNear` and `LerpFreeFar`
 * bring to a given transform. Each of them works out a place for the root and hands it to
 * `MoveRootToward`, which covers a share of the way, so the squad arrives over repeated calls.
 * Apart from that, `OnUpdate` moves the hovering slots of a flying formation.
 */
#include "host/battle/formation/GroupFormation.h"

#include "core/Error.h"
#include "core/Format.h"
#include "engine/math/Random.h"

namespace {

Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

bool IsSlot(int i) {
    return i >= 1 && i <= GroupFormation::SlotCount;
}

} // namespace

Ref<GroupFormation> GroupFormation::GetFormation(SceneObject& go, const Ref<Transform>& pa) {
    const Ref<GroupFormation> formation = go.GetOrAddComponent<GroupFormation>();
    formation->Init();
    go.transform().SetParent(pa, true);
    // The local pose is reset after the parenting, because it counts from the new parent.
    go.transform().set_localPosition(Vector3::zero);
    go.transform().set_localRotation(Quaternion::identity);
    return formation;
}

void GroupFormation::Init() {
    for (int index = 0; index < SlotCount; ++index)
        roles[index] = transform().Find(text::Format("R{0}", index + 1));
    if (m_fly) {
        // The nodes are made anew on each call, so hovering starts again from the base positions.
        // The node's constructor places the child, which is why this branch can return early.
        nodes = Array<Ref<GroupTransNode>>::OfLength(SlotCount);
        for (int index = 0; index < SlotCount; ++index) {
            if (const Ref<Transform> role = roles[index])
                nodes[index] = New<GroupTransNode>(role, m_poss[index], m_h[index], m_upFst[index]);
        }
        return;
    }
    for (int index = 0; index < SlotCount; ++index) {
        if (const Ref<Transform> role = roles[index])
            role->set_localPosition(m_poss[index]);
    }
}

Ref<CharacterController> GroupFormation::NewRole(int slot, const Ref<Transform>& pa) {
    const Ref<SceneObject> member = New<SceneObject>(text::Format("Role{0}", slot));
    member->transform().SetParent(pa, true);
    // The member becomes a child of `pa`, not of the slot, so it copies the slot's placement once
    // and does not follow it later.
    if (const Ref<Transform> place = GetTrans(slot)) {
        member->transform().set_localPosition(place->localPosition());
        member->transform().set_localRotation(place->localRotation());
    }
    const Ref<CharacterController> controller = member->AddComponent<CharacterController>();
    controller->slopeLimit = 0.0f;
    controller->stepOffset = 0.01f;
    controller->minMoveDistance = 0.005f;
    return controller;
}

Ref<Transform> GroupFormation::GetTrans(int i) {
    return IsSlot(i) ? roles[i - 1] : Ref<Transform>(&transform());
}

void GroupFormation::OnUpdate(float deltaTime) {
    if (!m_fly || !nodes)
        return;
    for (int index = 0; index < nodes.Count(); ++index) {
        if (const Ref<GroupTransNode> node = nodes[index])
            node->OnUpdate(deltaTime);
    }
}

void GroupFormation::SetPos(int i) {
    if (const Ref<Transform> role = roles[i])
        role->set_localPosition(m_poss[i]);
}

void GroupFormation::SetCurIdx(int i) {
    if (!IsSlot(i))
        return;
    m_curIdx = i - 1;
    // Seen from a transform with the root's rotation, this is where the root must be for the slot
    // to lie on that transform. A slot at (2, 0, 1) gives (-2, 0, -1). It is a copy, so a later
    // `SetOffset` does not change it until the slot is picked again.
    m_curP = -GetPos(i - 1);
}

Vector3 GroupFormation::GetPos(int i) {
    if (i < 0 || i >= SlotCount)
        return Vector3::zero;
    return m_upOffset[i] + m_poss[i];
}

void GroupFormation::SetOffset(int i, float h) {
    if (!IsSlot(i))
        throw RangeError(text::Format("GroupFormation.SetOffset: slot {0} is not 1 to 4", i));
    const int index = i - 1;
    m_upOffset[index] = Vector3(0.0f, h, 0.0f);
    const Vector3 place = m_upOffset[index] + m_poss[index];
    const Ref<GroupTransNode> node = m_fly && nodes ? nodes[index] : nullptr;
    // A flying slot without a hover range has no node that moves it, so it is placed like a slot on the ground.
    if (node && node->trans)
        node->SetOffset(place);
    else if (const Ref<Transform> role = roles[index])
        role->set_localPosition(place);
}

float GroupFormation::GetSpeed(int i) {
    if (!IsSlot(i))
        return 3.0f;
    const Vector2 range = m_rad[i - 1];
    // A range of (2, 4) draws a value on each call, while (3, 3) or a reversed range gives its
    // first number without a draw.
    return range.x >= range.y ? range.x : Random::Range(range.x, range.y);
}

// Puts slot 1 on `pos` at once, with the squad facing `fwd`. The slot is moved there first and
// serves as the frame from which the root's place is found. With an unturned squad, `pos` (10, 0,
// 5) and a slot at (0, 0, 2), the root goes to (10, 0, 3).
void GroupFormation::SetEnemyFmt(Vector3 pos, Vector3 fwd) {
    transform().set_forward(fwd.normalized());
    const Vector3 first = GetPos(0);
    Transform& role = Role(0);
    role.set_position(pos);
    transform().set_position(role.TransformPoint(-first));
    // Moving the root carried the slot along, so its local place has to be restored last.
    role.set_localPosition(first);
}

void GroupFormation::EnemyGlobalPos(Transform& a, float speed) {
    MoveRootToward(a.TransformPoint(GetPos(0)), speed);
}

void GroupFormation::LerpEnemyFWD(GroupFormation& gf, float speed) {
    TurnToward(Flat(gf.transform().position() - transform().position()), speed);
}

void GroupFormation::LerpFMT(Transform& a, float speed) {
    MoveRootToward(a.TransformPoint(m_curP), speed);
    // The rotation is taken over at once; the position alone is eased.
    transform().set_eulerAngles(a.eulerAngles());
}

void GroupFormation::LerpNear(Transform& a, Transform& b, float dst, float speed) {
    const Vector3 away = Flat(a.position() - b.position());
    Vector3 point = a.TransformPoint(m_curP);
    // When `a` is nearer to `b` than `dst`, the goal is pushed away from `b` by what is missing: 3
    // apart with a `dst` of 5 gives 2 more. Heights do not count in the distance.
    if (dst > away.magnitude())
        point += away.normalized() * (dst - away.magnitude());
    MoveRootToward(point, speed);
    transform().set_eulerAngles(a.eulerAngles());
}

void GroupFormation::LerpFreeNear(Transform& a, Transform& tar, float dst, float speed) {
    const Vector3 toward = Flat(tar.position() - a.position());
    // The turn comes first, because turning the root swings the current slot to another place, and
    // the next line measures from there.
    TurnToward(toward, speed);
    // The root shifts by the gap between the current slot and `a`, which brings that slot onto `a`
    // without copying its rotation.
    Vector3 point = transform().position() + (a.position() - Role(m_curIdx).position());
    if (dst > toward.magnitude())
        point += toward.normalized() * (toward.magnitude() - dst);
    MoveRootToward(point, speed);
}

void GroupFormation::LerpFreeFar(Transform& a, Transform& tar, float speed) {
    TurnToward(Flat(tar.position() - a.position()), speed);
    MoveRootToward(transform().position() + (a.position() - Role(m_curIdx).position()), speed);
}

Transform& GroupFormation::Role(int index) {
    const Ref<Transform> role = roles[index];
    if (!role)
        throw NullError(text::Format("the formation \"{0}\" has no slot R{1}", name(), index + 1));
    return *role;
}

void GroupFormation::MoveRootToward(Vector3 point, float speed) {
    // The goal's height is dropped before easing. A factor of 0.25 covers a quarter of the
    // remaining way on each call, so 8 away becomes 6, then 4.5.
    transform().set_position(Vector3::Lerp(transform().position(), Flat(point), speed));
}

void GroupFormation::TurnToward(Vector3 direction, float speed) {
    transform().set_forward(Vector3::Lerp(transform().forward(), direction.normalized(), speed));
}
