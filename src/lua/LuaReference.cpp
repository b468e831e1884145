/*
 * Carries calls, reads and writes from native holders to the Lua values that they refer to.
 * Operations go through `OpenState`, which throws once the environment has closed, and table
 * access then runs inside `Protect`. The callbacks push the reference first, address it as stack
 * index 1 and bring results out through captured locals.
 */
#include "lua/LuaReference.h"

#include "lua/internal/LuaSteps.h"
#include "lua/internal/State.h"
#include "lua/internal/Values.h"

namespace {

/// These classes are not exported, since scripts see the Lua values themselves.
template <class T>
bool Describe(const char* name) {
    typeInfoOf<T>.name = name;
    typeInfoOf<T>.isInstance = [](const RefCounted& object) { return dynamic_cast<const T*>(&object) != nullptr; };
    return true;
}

// Only the initializer matters: it fills the type records during static initialization. `Describe`
// must keep returning true, or `&&` would skip the records after it.
[[maybe_unused]] const bool kDescribed = Describe<LuaTable>("table") && Describe<LuaFunction>("function") &&
                                         Describe<Callable>("function") && Describe<Collection>("collection") &&
                                         Describe<IndexedCollection>("list") && Describe<KeyedCollection>("map");

template <class T>
bool SameValue(const T& self, const RefCounted& other) {
    return &other.GetType() == &typeInfoOf<T> && self.RefersToSame(static_cast<const T&>(other));
}

// `before` gets the other arguments but not `self`, and its results are dropped; those of `f` are
// returned.
constexpr const char* kWrapperSource = R"(
local f, self, before = ...
return function(...)
    if before then before(...) end
    return f(self, ...)
end)";

/// Leaves table[key] on top.
void PushField(lua_State* L, const LuaTable& table, const Variant& key) {
    // The stack must be empty here, since the lookup takes the table from index 1. `__index` can
    // run and raise an error, so callers stay inside `Protect`.
    table.TryPush(L);
    lua::PushVariant(L, key);
    lua_gettable(L, 1);
}

} // namespace

LuaFunction::LuaFunction(lua_State* L, int index) : Reference(L, index) {}

LuaFunction::~LuaFunction() = default;

void LuaFunction::CallMethod(const LuaTable& self) {
    if (!OpenState().TryCallMethod(*this, self))
        Call(self);
}

Ref<Callable> LuaFunction::WithSelf(LuaTable& self, const Ref<Callable>& before) {
    Ref<Callable> wrapper;
    OpenState().Protect([&](lua_State* L) {
        constexpr const char* kKey = "Morvane.WithSelf";
        // The compiled chunk is cached in the registry for later calls. On a miss the nil stays
        // below it, which does not matter because `lua_call` takes just the top four values.
        if (lua_getfield(L, LUA_REGISTRYINDEX, kKey) == LUA_TNIL) {
            lua::LoadSource(L, kWrapperSource, "wrapper");
            lua_pushvalue(L, -1);
            lua_setfield(L, LUA_REGISTRYINDEX, kKey);
        }
        TryPush(L);
        lua::PushObject(L, &self);
        lua::PushVariant(L, before);
        lua_call(L, 3, 1);
        wrapper = New<LuaFunction>(L, -1);
    });
    return wrapper;
}

Routine LuaFunction::AsRoutine() {
    Routine routine;
    OpenState().Protect([&](lua_State* L) {
        TryPush(L);
        routine = lua::LuaSteps::Create(L, 1);
    });
    return routine;
}

void LuaFunction::Invoke(std::span<const Variant> arguments, std::span<CallResult> results) {
    // Keeps this object alive if the script drops the last other reference during the call.
    const Ref<LuaFunction> keep = this;
    OpenState().Invoke(*this, arguments, results);
}

bool LuaFunction::SameAs(const RefCounted& other) const {
    return SameValue(*this, other);
}

LuaTable::LuaTable(lua_State* L, int index) : Reference(L, index) {}

Variant LuaTable::Get(const Variant& key, const ValueType& type) const {
    Variant value;
    OpenState().Protect([&](lua_State* L) {
        PushField(L, *this, key);
        // The comparison relies on the order of `ValueKind`: kinds up to `Double` reject nil
        // unless the type is nullable.
        if (lua_isnil(L, -1) && !type.nullable && type.kind <= ValueKind::Double)
            throw CastError("can not assign nil to " + type.Name());
        value = lua::ToVariant(L, -1, type);
    });
    return value;
}

Ref<LuaFunction> LuaTable::GetFunction(const Variant& key) const {
    Ref<LuaFunction> function;
    OpenState().Protect([&](lua_State* L) {
        PushField(L, *this, key);
        // A table with `__call` is no function here and gives an empty result.
        if (lua_isfunction(L, -1))
            function = New<LuaFunction>(L, -1);
    });
    return function;
}

bool LuaTable::ContainsKey(const Variant& key) const {
    bool present = false;
    OpenState().Protect([&](lua_State* L) {
        PushField(L, *this, key);
        // A stored false counts as present, and so does a key that only `__index` supplies.
        present = !lua_isnil(L, -1);
    });
    return present;
}

void LuaTable::Set(const Variant& key, const Variant& value) {
    OpenState().Protect([&](lua_State* L) {
        TryPush(L);
        lua::PushVariant(L, key);
        lua::PushVariant(L, value);
        lua_settable(L, 1);
    });
}

int LuaTable::Length() const {
    size_t length = 0;
    OpenState().Protect([&](lua_State* L) {
        TryPush(L);
        length = lua_rawlen(L, 1);
    });
    return static_cast<int>(std::min<size_t>(length, INT32_MAX));
}

std::vector<std::pair<Variant, Variant>> LuaTable::Pairs() const {
    std::vector<std::pair<Variant, Variant>> pairs;
    OpenState().Protect([&](lua_State* L) {
        TryPush(L);
        // `lua_next` takes the key at 2 and leaves the next key and value at 2 and 3. Popping only
        // the value keeps the key for the next step, so its conversion must not alter it in place.
        for (lua_pushnil(L); lua_next(L, 1); lua_pop(L, 1))
            pairs.emplace_back(lua::ToVariant(L, 2), lua::ToVariant(L, 3));
    });
    return pairs;
}

bool LuaTable::SameAs(const RefCounted& other) const {
    return SameValue(*this, other);
}
