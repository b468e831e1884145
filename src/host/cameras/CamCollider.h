#pragma once

#include "core/Collections.h"
#include "core/Delegate.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/Behaviour.h"
#include "lua/LuaReference.h"

class FightCollider;

/// The camera's trigger volume. It reports fighters that enter and leave it to a script, by their tags, and tells
/// breakable obstacles when the camera enters or leaves them.
class CamCollider : public Behaviour, public TriggerListener {
public:
    /// The script's table and the fighter.
    using Callback = Delegate<void(Ref<LuaTable>, Ref<FightCollider>)>;

    /// Tags of the fighters reported to the script, and of the obstacles.
    HashSet<std::string> m_hset;
    HashSet<std::string> m_hsetBR;
    Ref<LuaTable> m_lua;
    Callback m_enterCB;
    Callback m_exitCB;

    /// The one on `go`, or else on `go` or an active child, or else a new one on `go`; then `Init`.
    static Ref<CamCollider> AddCollider(SceneObject& go, const Ref<LuaTable>& lua, const Callback& cb,
                                        const Callback& cb2);
    /// Reports "Player", "Monster" and "Boss" to the script, and adds "ctCarpet" to the obstacles' tags.
    void Init(const Ref<LuaTable>& lua, const Callback& cb, const Callback& cb2);
    void AddKey(const std::string& k);
    void AddBR(const std::string& k);
    /// Stops every report until the next `Init`.
    void Release();
    /// The trigger: the first sphere, capsule or box collider of the object, or else a new sphere.
    PROPERTY Ref<Collider> CCollider();

protected:
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Report(Collider& other, bool entering);

    Ref<Collider> m_collider;
};
