#pragma once

#include "core/Delegate.h"
#include "lua/LuaReference.h"

class FightCollider;
class ColliderUnit;

/// A script function registered for hits, with the table and the number that it is called with.
class TriggCollider : public RefCounted {
public:
    using Trigger = Delegate<void(const Ref<LuaTable>&, const Ref<FightCollider>&, int)>;

    Ref<LuaTable> m_self;
    Trigger m_trig;
    int m_idx = 0;

    TriggCollider() = default;
    TriggCollider(const Ref<LuaTable>& sf, int idx, const Trigger& trig);

    /// `m_trig(m_self, obj, m_idx)`; nothing after `Release`.
    void Excute(const Ref<FightCollider>& obj);
    void Release();
};

/// The same for the balls of a volley, which also name the ball that hit.
class TriggCld : public RefCounted {
public:
    using Trigger = Delegate<void(const Ref<LuaTable>&, const Ref<FightCollider>&, const Ref<ColliderUnit>&, int)>;

    Ref<LuaTable> m_self;
    Trigger m_trig;
    int m_idx = 0;

    TriggCld() = default;
    TriggCld(const Ref<LuaTable>& sf, int idx, const Trigger& trig);

    void Excute(const Ref<FightCollider>& obj, const Ref<ColliderUnit>& unit);
    void Release();
};
