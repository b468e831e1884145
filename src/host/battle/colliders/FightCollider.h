#pragma once

#include <map>

#include "core/Delegate.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerListener.h"
#include "host/battle/colliders/TriggCollider.h"
#include "lua/LuaReference.h"

/// The trigger through which hits reach the battle scripts: for each tag of the other side, a script function that
/// hears of the colliders with that tag which enter, provided they carry a `FightCollider` too.
class FightCollider : public Behaviour, public TriggerListener {
public:
    /// The fighter's own script table.
    Ref<LuaTable> lua;
    /// Kept for the scripts.
    int m_idx = 0;
    /// Asks for one report of an overlap that goes on; the next enter or stay report clears it.
    bool m_stay = false;

    /// The sphere, capsule or box collider of the object, in that order; a new sphere when it has none.
    PROPERTY Ref<Collider> CCollider();
    /// The object's rigid body, made when missing, without gravity, angular drag or constraints.
    PROPERTY Ref<Rigidbody> RRigidbody();

    /// The collider on `go` or on its first active descendant that has one, else a new one on `go`; then `Init`.
    static Ref<FightCollider> AddCollider(SceneObject& go, const Ref<LuaTable>& table, const std::string& tag,
                                          bool beDst);
    /// The object's own, volley balls included.
    static Ref<FightCollider> GetCollider(SceneObject& go);
    /// Destroys it at the end of the frame, and leaves the object.
    static void DisableFightCollider(SceneObject& go);

    /// Takes the table and the tag, freezes the rotation when `beDst`, and opens the trigger.
    void Init(const Ref<LuaTable>& table, const std::string& tag, bool beDst);
    void OpenTrigger();
    /// Makes the collider solid, leaving it on or off as it is.
    void CloseTrigger();
    void SetAble();
    void SetDisable();

    /// Calls `trig(sf, other, idx)` when a collider tagged `tag` enters; replaces an earlier call of that tag.
    void AddAction(const std::string& tag, int idx, const Ref<LuaTable>& sf, const TriggCollider::Trigger& trig);
    void RemoveTriggerTag(const std::string& tag);
    void ClearTrigger();
    /// Destroys the rigid body at once.
    void RemveRigidbody();
    /// Solid, kinematic and tagged "Finish".
    void OnRoleDeath();
    /// Carries the collider along with an animated body: it hangs under the root bone, so that it turns with the
    /// skeleton, and takes the renderer's position after each frame's updates.
    void InitRenderer(SkinnedMeshRenderer& renderer);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

protected:
    void OnDestroy() override;

private:
    Ref<TriggCollider> Registered(const std::string& tag) const;
    void ReleaseAll();

    Ref<Collider> m_collider;
    Ref<Rigidbody> m_rigidbody;
    std::map<std::string, Ref<TriggCollider>> m_dict;
};
