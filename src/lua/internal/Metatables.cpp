/*
 * Builds the metatables that let scripts use native objects through proxies. The members of a type
 * are flattened into one table, where a name leads to a function or to an `Accessor`, and
 * `__index` and `__newindex` share that table as their upvalue. Fields are then read and written
 * at the object's address, properties through their getter and setter operations. `PushMetatable`
 * keeps each result in the registry, so the work is done once per state for a type and kind of
 * proxy.
 */
#include "lua/internal/ClassModel.h"
#include "lua/internal/Classes.h"

namespace lua {
namespace {

// Reads the object at 1 and the key at 2, so it must be called before either slot is reused.
[[noreturn]] void RaiseNoMember(lua_State* L, const char* problem) {
    const std::string name = DescribeValue(L, 1) + "." + luaL_tolstring(L, 2, nullptr);
    Raise(L, name, problem);
}

void* FieldAddress(lua_State* L, const Accessor& accessor) {
    const Proxy* proxy = ToProxy(L, 1);
    // The quick path for a usable proxy of a fitting type. All else goes to `CheckInstance`, which
    // is also told whether the field may be reached on a destroyed object.
    if (proxy && proxy->IsUsable() && proxy->type->IsA(*accessor.owner)) [[likely]]
        return proxy->address;
    return CheckInstance(L, 1, *accessor.owner, accessor.field->Has(FieldInfo::AllowDestroyed));
}

// Valid only for a field whose type is `valueTypeOf<float>`; both callers test that first.
float& FloatField(void* object, const FieldInfo& field) {
    return *reinterpret_cast<float*>(static_cast<char*>(object) + field.offset);
}

int ReadField(lua_State* L, const Accessor& accessor) {
    const FieldInfo& field = *accessor.field;
    void* object = FieldAddress(L, accessor);
    // Floats go straight to Lua without a `Variant` in between.
    if (field.type == &valueTypeOf<float>)
        lua_pushnumber(L, FloatField(object, field));
    else
        PushVariant(L, field.Get(object));
    return 1;
}

int WriteField(lua_State* L, const Accessor& accessor) {
    const FieldInfo& field = *accessor.field;
    // In both branches the value is converted before the address is fetched, so the address is not
    // held across the conversion and a value that fails to convert changes nothing.
    if (field.type == &valueTypeOf<float>) {
        const float value = Argument<float>(L, 3);
        FloatField(FieldAddress(L, accessor), field) = value;
    } else {
        const Variant value = ToVariant(L, 3, *field.type);
        field.Set(FieldAddress(L, accessor), value);
    }
    return 0;
}

// The upvalue of both maps a name to a function, or to an `Accessor` as light userdata.

int Index(lua_State* L) {
    // The key is copied because `lua_rawget` replaces it with what it finds, and error messages
    // still need the original at 2.
    lua_pushvalue(L, 2);
    const int found = lua_rawget(L, lua_upvalueindex(1));
    if (found == LUA_TFUNCTION)
        return 1;
    if (found != LUA_TLIGHTUSERDATA)
        RaiseNoMember(L, "no such member");
    const auto& accessor = *static_cast<const Accessor*>(lua_touserdata(L, -1));
    // Field access throws C++ exceptions and needs `Guard`; an operation turns its own into Lua
    // errors.
    if (accessor.field)
        return Guard(L, accessor.name, [&] { return ReadField(L, accessor); });
    if (accessor.getter.overloads.empty())
        RaiseNoMember(L, "it cannot be read");
    return accessor.getter.Call(L);
}

int NewIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    const int found = lua_rawget(L, lua_upvalueindex(1));
    if (found != LUA_TLIGHTUSERDATA)
        RaiseNoMember(L, found == LUA_TFUNCTION ? "an operation cannot be assigned; use CS.Patch" : "no such member");
    const auto& accessor = *static_cast<const Accessor*>(lua_touserdata(L, -1));
    // A field is read-only by its flag, a property by having no setter.
    if (accessor.field ? accessor.field->Has(FieldInfo::ReadOnly) : accessor.setter.overloads.empty())
        RaiseNoMember(L, "it is read-only");
    if (accessor.field)
        return Guard(L, accessor.name, [&] { return WriteField(L, accessor); });
    // Puts the value in the place of the key, so that the setter sees the object and the value and
    // nothing else.
    lua_copy(L, 3, 2);
    lua_settop(L, 2);
    return accessor.setter.Call(L);
}

int ToString(lua_State* L) {
    return Guard(L, "ToString", [&] {
        Push(L, ToVariant(L, 1).ToString());
        return 1;
    });
}

// The result is the class table itself, of which a state has one per type, so it can be compared
// with `==` against the table under `CS`.
int GetType(lua_State* L) {
    const Proxy* proxy = ToProxy(L, 1);
    luaL_argcheck(L, proxy, 1, "native object expected");
    PushClassTable(L, *proxy->type);
    return 1;
}

// Two proxies can stand for one object, so their owners are compared. A struct without an owner
// equals no other value here.
int Same(lua_State* L) {
    const Proxy* first = ToProxy(L, 1);
    const Proxy* second = ToProxy(L, 2);
    lua_pushboolean(L, first && second && first->owner && second->owner && first->owner->SameAs(*second->owner));
    return 1;
}

int Equal(lua_State* L) {
    // Asks `Select` even when there is a single overload, which `Call` would run unchecked:
    // comparing with an unrelated value must give false and not an error.
    if (CurrentOperation(L).Select(L))
        return CurrentOperation(L).Call(L);
    lua_pushboolean(L, false);
    return 1;
}

int Multiply(lua_State* L) {
    // Puts the object first when the number is on the left: the operands of `2 * v` become `v, 2`,
    // so one overload serves both orders.
    if (lua_type(L, 1) == LUA_TNUMBER)
        lua_rotate(L, 1, 1);
    return CurrentOperation(L).Call(L);
}

void SetFunction(lua_State* L, const char* name, lua_CFunction function) {
    lua_pushcfunction(L, function);
    lua_setfield(L, -2, name);
}

/// An extension that takes its object in a `Ref` is called as a method of a live object only, as every method is.
int ExtensionMethod(lua_State* L) {
    const Operation& operation = CurrentOperation(L);
    if (const Proxy* proxy = ToProxy(L, 1); proxy && !proxy->IsUsable())
        Raise(L, operation.name, std::string("bad self (the ") + proxy->type->name + " has been destroyed)");
    return operation.Call(L);
}

void PushMethod(lua_State* L, const Operation& method) {
    // Overloads that are not extensions are ruled out before `parameters[0]` is touched, since
    // they may have no parameters. One ordinary method among them is enough for the usual
    // dispatcher.
    const bool mayTakeNone = std::ranges::all_of(method.overloads, [](const Overload* overload) {
        return overload->Has(Overload::Extension) && overload->parameters[0].type->nullable;
    });
    PushOperation(L, method, mayTakeNone ? &ExtensionMethod : nullptr);
}

// Later entries replace earlier ones of the same name: first the two general functions, then
// interface extensions, then the type's methods, then its accessors. A type's own `ToString` thus
// takes the place of the general one.
void PushMemberTable(lua_State* L, const Members& members, const RefCounted* object) {
    lua_createtable(L, 0, static_cast<int>(members.methods.size() + members.accessors.size()) * 2 + 2);
    SetFunction(L, "ToString", &ToString);
    SetFunction(L, "GetType", &GetType);
    if (object) {
        for (const Operation* extension : ClassModel::InterfaceExtensions(*object)) {
            PushMethod(L, *extension);
            // `Operation::name` includes the class that holds the extension, so the bare name
            // comes from an overload.
            lua_setfield(L, -2, extension->overloads[0]->name);
        }
    }
    for (const auto& [name, method] : members.methods) {
        PushMethod(L, method);
        lua_setfield(L, -2, name.c_str());
    }
    for (const auto& [name, accessor] : members.accessors) {
        // Lua stores just the address. The accessor belongs to a `ClassModel`, which is never
        // freed.
        lua_pushlightuserdata(L, const_cast<Accessor*>(&accessor));
        lua_setfield(L, -2, name.c_str());
    }
}

void AddMembers(lua_State* L, const ClassModel& model, const RefCounted* object) {
    PushMemberTable(L, model.instance, object);
    // Each closure consumes one copy of the member table, so both look at the same one and the
    // metatable is on top again afterwards.
    lua_pushvalue(L, -1);
    lua_pushcclosure(L, &Index, 1);
    lua_setfield(L, -3, "__index");
    lua_pushcclosure(L, &NewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    for (const auto& [name, operation] : model.operators) {
        // An `__eq` among the operators overwrites the identity test that `BuildMetatable` has set
        // before.
        PushOperation(L, operation, name == "__eq" ? &Equal : name == "__mul" ? &Multiply : nullptr);
        lua_setfield(L, -2, name.c_str());
    }
}

void BuildMetatable(lua_State* L, const TypeInfo& type, const RefCounted* object, bool finalized) {
    luaL_checkstack(L, 8, nullptr);
    lua_newtable(L);
    lua_pushstring(L, type.name);
    lua_setfield(L, -2, "__name");
    lua_pushboolean(L, false);
    lua_setfield(L, -2, "__metatable");
    SetFunction(L, "__tostring", &ToString);
    SetFunction(L, "__eq", &Same);
    if (finalized)
        SetFunction(L, "__gc", &FinalizeProxy);

    // A struct has no object, and a `dynamic_cast` of null gives null, so it ends up in the last
    // branch with the ordinary members.
    if (const auto* collection = dynamic_cast<const Collection*>(object)) {
        AddCollectionMetamethods(L, *collection);
    } else if (&type == &typeInfoOf<LuaTable>) {
        AddForeignTableMetamethods(L);
    } else {
        AddMembers(L, ClassModel::Of(type), object);
        if (dynamic_cast<const Callable*>(object))
            AddCallableMetamethods(L);
    }
}

} // namespace

void PushMetatable(lua_State* L, const TypeInfo& type, const RefCounted* object) {
    // A plain struct gets a metatable without `__gc`, which makes it much cheaper to collect.
    const bool finalized = object || type.destruct;
    // One type can need both kinds of metatable, so each has its own key. Later objects reuse what
    // the first one led to, so `object` may decide only what holds for every instance of the type.
    const void* key = finalized ? static_cast<const void*>(&type) : &type.size;
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, key) != LUA_TNIL)
        return;
    lua_pop(L, 1);
    BuildMetatable(L, type, object, finalized);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);
}

} // namespace lua
