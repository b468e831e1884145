#pragma once

#include "engine/physics/CharacterController.h"
#include "host/battle/formation/GroupTransNode.h"

/// A squad of up to four, whose places are the root's children "R1" to "R4". The scripts move it with one placement
/// operation a frame; the root always stays on the plane y = 0. Slot numbers are 1 to 4, array indexes 0 to 3.
class GroupFormation : public Behaviour {
public:
    static constexpr int SlotCount = 4;

    /// The slots hover.
    bool m_fly = false;
    /// Each slot's base local position.
    Array<Vector3> m_poss = Array<Vector3>::OfLength(SlotCount);
    /// Each slot's speed range (least, most).
    Array<Vector2> m_rad = Array<Vector2>::OfLength(SlotCount);
    /// "R1" to "R4", found by `Init`; null for a missing child.
    Array<Ref<Transform>> roles = Array<Ref<Transform>>::OfLength(SlotCount);
    /// Each slot's extra local offset, set by `SetOffset`.
    Array<Vector3> m_upOffset = Array<Vector3>::OfLength(SlotCount);
    /// Each slot's hover: (rise above the base height, drop below it, units a second).
    Array<Vector3> m_h = Array<Vector3>::OfLength(SlotCount);
    /// The slot's hovering starts upward.
    Array<bool> m_upFst = Array<bool>::OfLength(SlotCount);

    /// The object's formation, added when missing and set up, put under `pa` at its origin.
    static Ref<GroupFormation> GetFormation(SceneObject& go, const Ref<Transform>& pa);

    /// Finds the slots and places them; the extra offsets are not applied.
    void Init();
    /// A member "Role<slot>" under `pa`, at the slot's local placement, with a character controller.
    Ref<CharacterController> NewRole(int slot, const Ref<Transform>& pa);
    /// The slot's object; the formation's own transform for a number outside 1 to 4.
    Ref<Transform> GetTrans(int i);
    /// Hovers the slots of a flying formation.
    void OnUpdate(float deltaTime);
    /// Back to the base position; `i` is an index.
    void SetPos(int i);
    /// Makes slot `i` the current one.
    void SetCurIdx(int i);
    /// The extra offset plus the base position of index `i`; zero outside 0 to 3.
    Vector3 GetPos(int i);
    /// Raises slot `i` by `h` above its base position.
    void SetOffset(int i, float h);
    /// 3 outside 1 to 4; else the least of the range, or a value drawn from it anew.
    float GetSpeed(int i);

    /// The placements. Each `speed` is an interpolation factor from 0 to 1.
    void SetEnemyFmt(Vector3 pos, Vector3 fwd);
    void EnemyGlobalPos(Transform& a, float speed);
    void LerpEnemyFWD(GroupFormation& gf, float speed);
    void LerpFMT(Transform& a, float speed);
    void LerpNear(Transform& a, Transform& b, float dst, float speed);
    void LerpFreeNear(Transform& a, Transform& tar, float dst, float speed);
    void LerpFreeFar(Transform& a, Transform& tar, float speed);

private:
    /// The slot object of an index; throws when it is missing.
    Transform& Role(int index);
    void MoveRootToward(Vector3 point, float speed);
    void TurnToward(Vector3 direction, float speed);

    Array<Ref<GroupTransNode>> nodes = nullptr;
    Vector3 m_curP;
    int m_curIdx = 0;
};
