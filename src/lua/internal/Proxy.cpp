/*
 * Gives native objects and structs their form in Lua, a userdata headed by a `Proxy`. An object
 * gets one proxy, found again through a weak map in the registry, and the proxy holds a count on
 * it until `FinalizeProxy` gives that back. An unshared struct is copied into the bytes behind the
 * header, while a shared box is pointed into and counted. `OpenProxies` must have made the map
 * before objects are pushed.
 */
#include "lua/internal/Proxy.h"

#include "lua/LuaReference.h"
#include "lua/internal/Classes.h"

namespace lua {
namespace {

/// Its address is the registry key of the weak map from objects to their proxies.
constexpr char kProxiesKey = 0;

Proxy& NewProxy(lua_State* L, const TypeInfo& type, size_t extra, const RefCounted* object) {
    // The address stays null until the caller has finished, so `FinalizeProxy` has nothing to undo
    // if setting up the metatable or the value fails.
    auto* proxy = new (lua_newuserdata(L, sizeof(Proxy) + extra)) Proxy{Proxy::kMagic, &type, nullptr, nullptr};
    PushMetatable(L, type, object);
    lua_setmetatable(L, -2);
    return *proxy;
}

void PushBox(lua_State* L, const TypeInfo& type, Box& box) {
    if (!box.shared) {
        PushStruct(L, type, box.data());
        return;
    }
    Proxy& proxy = NewProxy(L, type, 0, &box);
    // The count is taken after `NewProxy`, which can raise a Lua error; a count taken earlier
    // would then never be given back.
    box.AddReference();
    proxy.owner = &box;
    proxy.address = box.data();
}

void PushCachedProxy(lua_State* L, const TypeInfo& type, RefCounted& object) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kProxiesKey);
    if (lua_rawgetp(L, -1, &object) == LUA_TNIL) {
        lua_pop(L, 1);
        Proxy& proxy = NewProxy(L, type, 0, &object);
        object.AddReference();
        proxy.address = proxy.owner = &object;
        lua_pushvalue(L, -1);
        // The map lies below the proxy and its copy, at -3. The copy is popped into the map and
        // the proxy stays on the stack.
        lua_rawsetp(L, -3, &object);
    } else if (auto* proxy = static_cast<Proxy*>(lua_touserdata(L, -1)); proxy->type != &type) {
        // A patch of a base's constructor saw the object before it had its final class.
        proxy->type = &type;
        PushMetatable(L, type, &object);
        lua_setmetatable(L, -2);
    }
    lua_remove(L, -2);
}

} // namespace

void PushObject(lua_State* L, const RefCounted* object) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    luaL_checkstack(L, 8, nullptr);
    auto& target = const_cast<RefCounted&>(*object);
    const TypeInfo& type = object->GetType();
    if (type.kind == TypeInfo::Kind::Struct) {
        PushBox(L, type, static_cast<Box&>(target));
        return;
    }
    if (type.kind == TypeInfo::Kind::Unexported) {
        const auto* reference = dynamic_cast<const Reference*>(object);
        // A Lua value of another environment is not pushed here and goes on to get a proxy like a
        // native object.
        if (reference && reference->TryPush(L))
            return;
    }
    PushCachedProxy(L, type, target);
}

bool TryPushKnownObject(lua_State* L, const RefCounted* object) {
    if (!object) {
        lua_pushnil(L);
        return true;
    }
    const TypeInfo& type = object->GetType();
    if (type.kind == TypeInfo::Kind::Struct || type.kind == TypeInfo::Kind::Unexported || !lua_checkstack(L, 2))
        return false;
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kProxiesKey);
    // A proxy that still has an earlier type counts as unknown, which leaves the change of
    // metatable to `PushObject`.
    if (lua_rawgetp(L, -1, object) == LUA_TUSERDATA && static_cast<Proxy*>(lua_touserdata(L, -1))->type == &type) {
        lua_remove(L, -2);
        return true;
    }
    lua_pop(L, 2);
    return false;
}

void PushStruct(lua_State* L, const TypeInfo& type, const void* value) {
    if (type.kind != TypeInfo::Kind::Struct)
        throw CastError("a value of a type that is not exported cannot be given to a script");
    if (!type.destruct) {
        // Making the proxy can run finalisers, which may change or free what `value` points into.
        alignas(std::max_align_t) char copy[128];
        if (type.size <= sizeof copy) {
            type.copyConstruct(copy, value);
            Proxy& proxy = NewProxy(L, type, type.size, nullptr);
            type.copyConstruct(&proxy + 1, copy);
            proxy.address = &proxy + 1;
            return;
        }
    }
    // Types with a destructor and those above 128 bytes come here. The variant holds the value
    // while `NewProxy` may collect garbage.
    const Variant copy = type.value->load(value);
    Proxy& proxy = NewProxy(L, type, type.size, nullptr);
    type.copyConstruct(&proxy + 1, static_cast<Box*>(copy.object())->data());
    // Set last, so that the finaliser never destructs bytes that have not been constructed.
    proxy.address = &proxy + 1;
}

void SeverProxy(lua_State* L, const RefCounted* object) {
    if (!lua_checkstack(L, 3))
        return;
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kProxiesKey);
    if (lua_rawgetp(L, -1, object) != LUA_TNIL) {
        auto* proxy = static_cast<Proxy*>(lua_touserdata(L, -1));
        // With a null address `IsUsable` gives false and `FinalizeProxy` returns at once. The map
        // entry goes too, since a later object may be created at the same address.
        proxy->address = proxy->owner = nullptr;
        lua_pushnil(L);
        lua_rawsetp(L, -3, object);
    }
    lua_pop(L, 2);
}

int FinalizeProxy(lua_State* L) {
    Proxy* proxy = ToProxy(L, 1);
    if (!proxy || !proxy->address)
        return 0;
    // Both fields are cleared before the release, so a second run finds nothing to do.
    void* address = std::exchange(proxy->address, nullptr);
    if (RefCounted* owner = std::exchange(proxy->owner, nullptr))
        owner->RemoveReference();
    else if (proxy->type->destruct)
        proxy->type->destruct(address);
    return 0;
}

void OpenProxies(lua_State* L) {
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    // Lua clears weak values before it runs their finalisers, so an object pushed again in between
    // gets a new proxy with a count of its own.
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kProxiesKey);
}

} // namespace lua
