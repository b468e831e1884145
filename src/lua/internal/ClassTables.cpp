/*
 * Builds the tables through which scripts reach types by dotted path, filling them as they are
 * used. A namespace table extends its prefix by the key that is asked for; a class table serves
 * static members and nested types and constructs instances when called. Methods, types and
 * namespaces are stored in the table once found, so the metamethod runs once for each, while
 * static properties go through their getter on every read. Class tables are kept in the registry,
 * so a type has one table per state by whichever path it is reached.
 */
#include "lua/internal/ClassModel.h"
#include "lua/internal/Classes.h"

namespace lua {
namespace {

/// Its address is the key under which a class table's metatable holds the type.
constexpr char kTypeKey = 0;

void PushNamespace(lua_State* L, const std::string& prefix);

// `luaL_tolstring` pushes a converted copy, so a key of any type works and the one at 2 is left as
// it is. The text is copied before the pop, after which Lua may collect it.
std::string KeyText(lua_State* L) {
    size_t length = 0;
    const char* text = luaL_tolstring(L, 2, &length);
    std::string key(text, length);
    lua_pop(L, 1);
    return key;
}

/// Stores the value on top under the key at 2 of the table at 1, so that the next look-up is a plain one.
int Remember(lua_State* L) {
    // A raw write is needed because an ordinary one would run `__newindex`, which on a class table
    // is `AssignClass`. The value itself stays on top as the result.
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, 1);
    return 1;
}

/// Pushes the type or namespace at `path`.
bool TryPushPath(lua_State* L, const std::string& path) {
    // A type wins over a namespace of the same path; what lies inside that type is then found by
    // `IndexClass`.
    if (const TypeInfo* type = types::Find(path)) {
        PushClassTable(L, *type);
        return true;
    }
    // The dot keeps names apart that merely begin alike: "Core." matches "Core.List" but not
    // "CoreTools.List".
    const std::string prefix = path + ".";
    const auto inside = [&](const TypeInfo* type) { return std::string_view(type->name).starts_with(prefix); };
    if (std::ranges::none_of(types::All(), inside))
        return false;
    PushNamespace(L, prefix);
    return true;
}

int IndexNamespace(lua_State* L) {
    // The upvalue is empty or ends in a dot, so joining is enough: "Core." and "List" give
    // "Core.List".
    const std::string path = lua_tostring(L, lua_upvalueindex(1)) + KeyText(L);
    if (!TryPushPath(L, path))
        Raise(L, "CS." + path, "no such type or namespace");
    return Remember(L);
}

void PushNamespace(lua_State* L, const std::string& prefix) {
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    Push(L, prefix);
    lua_pushcclosure(L, &IndexNamespace, 1);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
}

// The upvalue of a class table's metamethods is the type.

const TypeInfo& CurrentType(lua_State* L) {
    return *static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
}

const Accessor* FindStatic(lua_State* L) {
    // Other keys are turned away first, since `lua_tostring` would convert a number on the stack
    // in place.
    if (lua_type(L, 2) != LUA_TSTRING)
        return nullptr;
    const auto& accessors = ClassModel::Of(CurrentType(L)).statics.accessors;
    const auto found = accessors.find(lua_tostring(L, 2));
    return found == accessors.end() ? nullptr : &found->second;
}

int IndexClass(lua_State* L) {
    // Returns without `Remember`, as a stored value would hide later changes. The table and the
    // key are still on the stack, but a getter has a single overload, which `Operation::Choose`
    // takes without looking at the arguments.
    if (const Accessor* accessor = FindStatic(L); accessor && !accessor->getter.overloads.empty())
        return accessor->getter.Call(L);
    const TypeInfo& type = CurrentType(L);
    const std::string key = KeyText(L);
    const auto& methods = ClassModel::Of(type).statics.methods;
    if (const auto method = methods.find(key); method != methods.end())
        PushOperation(L, method->second);
    else if (!TryPushPath(L, type.name + ("." + key)))
        Raise(L, type.name + ("." + key), "no such member");
    return Remember(L);
}

int AssignClass(lua_State* L) {
    const Accessor* accessor = FindStatic(L);
    if (!accessor || accessor->setter.overloads.empty())
        Raise(L, CurrentType(L).name + ("." + KeyText(L)), accessor ? "it is read-only" : "no such field");
    // The setter takes the whole stack as its arguments, so the value replaces the table at 1 and
    // the key and the old copy are cut off.
    lua_copy(L, 3, 1);
    lua_settop(L, 1);
    return accessor->setter.Call(L);
}

/// Takes nothing, a table or collection to copy, or the lengths of an array.
int ConstructCollection(lua_State* L, const ValueType& type) {
    // `CallClass` has removed the class table, so the arguments start at 1. With none, or with
    // nil, the new collection is pushed as created.
    Ref<Collection> collection = Collection::Create(type);
    if (type.kind == ValueKind::Grid && lua_isnumber(L, 1))
        static_cast<IndexedCollection&>(*collection).Reshape(Argument<int>(L, 1), Argument<int>(L, 2));
    else if (type.kind == ValueKind::Array && lua_isnumber(L, 1))
        static_cast<IndexedCollection&>(*collection).Resize(Argument<int>(L, 1));
    else if (!lua_isnoneornil(L, 1))
        collection = Collection::From(ToVariant(L, 1, type), type)->CopyAs(type);
    PushObject(L, collection.get());
    return 1;
}

int CallClass(lua_State* L) {
    const TypeInfo& type = CurrentType(L);
    // `__call` passes the called table as first argument; without its removal every constructor
    // argument would be off by one.
    lua_remove(L, 1);
    // Collections have no constructor overloads to go through, so the exceptions of their
    // conversions are turned into Lua errors here.
    if (type.kind == TypeInfo::Kind::Collection && type.value)
        return Guard(L, type.name, [&] { return ConstructCollection(L, *type.value); });
    const Operation& constructor = ClassModel::Of(type).constructor;
    if (constructor.overloads.empty())
        Raise(L, type.name, "a script cannot construct this type");
    return constructor.Call(L);
}

int ClassName(lua_State* L) {
    lua_pushstring(L, CurrentType(L).name);
    return 1;
}

void BuildClassTable(lua_State* L, const TypeInfo& type) {
    static constexpr luaL_Reg kMetamethods[] = {
        {"__index", &IndexClass}, {"__newindex", &AssignClass}, {"__call", &CallClass}, {"__tostring", &ClassName}, {}};
    lua_newtable(L);
    // Enum members are plain entries, written before the metatable is attached. Reading one
    // therefore runs no metamethod.
    for (const EnumMember& member : type.members) {
        lua_pushinteger(L, member.value);
        lua_setfield(L, -2, member.name);
    }
    lua_newtable(L);
    // One copy of the pointer is stored under `kTypeKey` for `ClassOfTable`; the other is consumed
    // by `luaL_setfuncs` as the upvalue that all metamethods share.
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, &kTypeKey);
    luaL_setfuncs(L, kMetamethods, 1);
    // With this field set, a script's `getmetatable` returns false and its `setmetatable` raises
    // an error.
    lua_pushboolean(L, false);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
}

} // namespace

void PushClassTable(lua_State* L, const TypeInfo& type) {
    luaL_checkstack(L, 8, nullptr);
    // The address of `kind` is the registry key; `PushMetatable` keys its metatables by the
    // address of the type or of its `size`. Either way exactly one value is left on the stack.
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &type.kind) != LUA_TNIL)
        return;
    lua_pop(L, 1);
    BuildClassTable(L, type);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &type.kind);
}

const TypeInfo* ClassOfTable(lua_State* L, int index) {
    luaL_checkstack(L, 2, nullptr);
    if (!lua_istable(L, index) || !lua_getmetatable(L, index))
        return nullptr;
    // The metatable of some other table has no such key. The look-up then gives nil, for which
    // `lua_touserdata` returns null.
    lua_rawgetp(L, -1, &kTypeKey);
    const auto* type = static_cast<const TypeInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    return type;
}

int OpenCS(lua_State* L) {
    // The root has an empty prefix, so its keys are whole paths. "Patch" is a plain entry and is
    // found before any type or namespace of that name is looked for.
    PushNamespace(L, "");
    lua_pushcfunction(L, &Patch);
    lua_setfield(L, -2, "Patch");
    return 1;
}

} // namespace lua
