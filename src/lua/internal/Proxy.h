#pragma once

#include <lua.hpp>

#include "core/Variant.h"

namespace lua {

/// The userdata that stands for a native object or holds a struct, whose bytes then follow it.
struct Proxy {
    static constexpr uint64_t kMagic = 0x4d6f7276616e6521;

    uint64_t magic;
    const TypeInfo* type;
    /// Null once the proxy has been finalised.
    void* address;
    /// What the proxy holds a count on; null for a struct of its own.
    RefCounted* owner;

    bool IsUsable() const { return address && (!owner || owner->IsAlive()); }
};

/// Null for any other value.
inline Proxy* ToProxy(lua_State* L, int index) {
    auto* proxy = static_cast<Proxy*>(lua_touserdata(L, index));
    return proxy && lua_rawlen(L, index) >= sizeof(Proxy) && proxy->magic == Proxy::kMagic ? proxy : nullptr;
}

/// Pushes nil for null, a Lua value of this environment as itself, and any other object as its one proxy.
void PushObject(lua_State* L, const RefCounted* object);
void PushStruct(lua_State* L, const TypeInfo& type, const void* value);
/// Pushes nil for null and an object's proxy where it has one already; gives false, pushing nothing, otherwise.
/// It raises no Lua error.
bool TryPushKnownObject(lua_State* L, const RefCounted* object);

/// Makes the proxy of `object`, if there is one, forget it.
void SeverProxy(lua_State* L, const RefCounted* object);
/// The `__gc` of proxies.
int FinalizeProxy(lua_State* L);
/// Prepares a new state for proxies.
void OpenProxies(lua_State* L);

} // namespace lua
