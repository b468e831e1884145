// How scripts see collections, delegates and the tables of other environments.
#include "lua/internal/Classes.h"
#include "lua/internal/Dispatch.h"

namespace lua {
namespace {

using Body = int (*)(lua_State*);

// Closures hold the address of an entry, so entries must live in static tables.
struct Method {
    const char* name;
    Body body;
};

/// The upvalue is the `Method`.
int RunMethod(lua_State* L) {
    const auto& method = *static_cast<const Method*>(lua_touserdata(L, lua_upvalueindex(1)));
    try {
        return method.body(L);
    } catch (const BadArgument& error) {
        // Self sits at stack index 1 and is not counted: a bad value at index 3 is reported as #2.
        Raise(L, DescribeValue(L, 1) + "." + method.name,
              "bad argument #" + std::to_string(error.index - 1) + " (" + error.what() + ")");
    } catch (const std::exception& error) {
        Raise(L, DescribeValue(L, 1) + "." + method.name, error.what());
    }
}

void SetMethods(lua_State* L, std::span<const Method> methods) {
    // By reference, because the address of the array's own entry goes into the closure; that of a
    // copy would dangle after the step.
    for (const Method& method : methods) {
        lua_pushlightuserdata(L, const_cast<Method*>(&method));
        lua_pushcclosure(L, &RunMethod, 1);
        lua_setfield(L, -2, method.name);
    }
}

template <class T>
T& SelfAs(lua_State* L) {
    const Proxy* proxy = ToProxy(L, 1);
    T* self = proxy && proxy->IsUsable() ? dynamic_cast<T*>(proxy->owner) : nullptr;
    if (!self)
        throw ArgumentError("bad self; is it a call with '.' in place of ':'?");
    return *self;
}

template <class T>
T& SelfOfKind(lua_State* L, ValueKind kind) {
    T& self = SelfAs<T>(L);
    // A script can take a method from one collection and call it on another, as in `list.Add(grid,
    // x)`. Both are `IndexedCollection`, so only the kind tells them apart.
    if (self.valueType().kind != kind)
        throw ArgumentError("bad self");
    return self;
}

template <class T>
int Return(lua_State* L, const T& value) {
    Push(L, value);
    return 1;
}

IndexedCollection& Indexed(lua_State* L) {
    return SelfAs<IndexedCollection>(L);
}

IndexedCollection& Growable(lua_State* L) {
    return SelfOfKind<IndexedCollection>(L, ValueKind::List);
}

KeyedCollection& Keyed(lua_State* L) {
    return SelfAs<KeyedCollection>(L);
}

Variant Element(lua_State* L, int index) {
    return CheckArgument(L, index, *SelfAs<Collection>(L).valueType().element);
}

Variant Key(lua_State* L) {
    return CheckArgument(L, 2, *Keyed(L).valueType().key);
}

int Count(lua_State* L) {
    return Return(L, SelfAs<Collection>(L).Count());
}

/// The collection's own type, which names it to operations that take a type.
int CollectionType(lua_State* L) {
    const Collection& self = SelfAs<Collection>(L);
    PushClassTable(L, self.GetType());
    return 1;
}

/// Pushes the count, or the method that the metatable holds under the name at 2.
bool TryPushMember(lua_State* L) {
    // Tested before `lua_tostring`, which would turn a number key into a string in place.
    if (lua_type(L, 2) != LUA_TSTRING)
        return false;
    const std::string_view name = lua_tostring(L, 2);
    // `Count` pushes the number and returns 1, which reads as true here.
    if (name == "Count" || name == "Length")
        return Count(L);
    // `luaL_getmetafield` pushes nothing when the field is missing, so false leaves the stack as
    // it was. Names that start with `__` are refused, which keeps metamethods from being read as
    // members.
    return !name.starts_with("__") && luaL_getmetafield(L, 1, name.data()) != LUA_TNIL;
}

// Returns the index of the first equal element, or -1, and pushes nothing; unlike that of a method
// body, its int is no result count.
int FindElement(lua_State* L) {
    const IndexedCollection& self = Indexed(L);
    Variant wanted = Element(L, 2);
    // A script's 0.1 is a double and differs from an element stored as 0.1f, so it is narrowed
    // before the comparison.
    if (self.valueType().element->kind == ValueKind::Float && !wanted.IsNil())
        wanted = wanted.As<float>();
    for (int index = 0; index < self.Count(); ++index) {
        if (self.Load(index) == wanted)
            return index;
    }
    return -1;
}

int LoadElement(lua_State* L) {
    if (TryPushMember(L))
        return 1;
    // Without this, `list["0"]` would read element 0, because Lua converts numeric strings to
    // integers.
    if (lua_type(L, 2) == LUA_TSTRING)
        throw ArgumentError(std::string("no such member '") + lua_tostring(L, 2) + "'");
    return Return(L, Indexed(L).Load(Argument<int>(L, 2)));
}

int StoreElement(lua_State* L) {
    Indexed(L).Store(Argument<int>(L, 2), Element(L, 3));
    return 0;
}

int NextElement(lua_State* L) {
    // Widened before the addition, so an index of INT32_MAX does not overflow. For two elements
    // the control value goes -1, 0, 1: the first two calls reach elements 0 and 1, and the third
    // ends the loop.
    const int64_t index = static_cast<int64_t>(Argument<int>(L, 2)) + 1;
    if (index >= Indexed(L).Count())
        return 0;
    return Return(L, index) + Return(L, Indexed(L).Load(static_cast<int>(index)));
}

// Indices start at 0, so the control value starts at -1. Lua calls the iterator directly and not
// through `RunMethod`, so `Guard` handles its exceptions.
int ElementPairs(lua_State* L) {
    lua_pushcfunction(L, [](lua_State* L) { return Guard(L, "pairs", [&] { return NextElement(L); }); });
    lua_pushvalue(L, 1);
    lua_pushinteger(L, -1);
    return 3;
}

int Append(lua_State* L) {
    const Variant value = Element(L, 2);
    Growable(L).Insert(Growable(L).Count(), value);
    return 0;
}

int AppendRange(lua_State* L) {
    IndexedCollection& self = Growable(L);
    const Ref<Collection> values = Collection::From(CheckArgument(L, 2, self.valueType()), self.valueType());
    // The count is read once, so appending a list of 3 to itself gives 6 elements and does not run
    // on forever.
    for (int index = 0, count = values->Count(); index < count; ++index)
        self.Insert(self.Count(), static_cast<IndexedCollection&>(*values).Load(index));
    return 0;
}

int InsertElement(lua_State* L) {
    Growable(L).Insert(Argument<int>(L, 2), Element(L, 3));
    return 0;
}

int RemoveElementAt(lua_State* L) {
    Growable(L).RemoveAt(Argument<int>(L, 2));
    return 0;
}

int RemoveElement(lua_State* L) {
    const int index = FindElement(L);
    if (index >= 0)
        Growable(L).RemoveAt(index);
    return Return(L, index >= 0);
}

int ClearElements(lua_State* L) {
    Growable(L).Clear();
    return 0;
}

// Turns two coordinates into the position that `Load` and `Store` take. It pushes nothing; the int
// is no result count.
int CellIndex(lua_State* L) {
    return Indexed(L).CellIndex(Argument<int>(L, 2), Argument<int>(L, 3));
}

int StoreCell(lua_State* L) {
    Indexed(L).Store(CellIndex(L), Element(L, 4));
    return 0;
}

int LoadEntry(lua_State* L) {
    return Return(L, Keyed(L).Load(Key(L)).value_or(Variant()));
}

int TryLoadEntry(lua_State* L) {
    const std::optional<Variant> value = Keyed(L).Load(Key(L));
    return Return(L, value.has_value()) + Return(L, value.value_or(Variant()));
}

int StoreEntry(lua_State* L) {
    Keyed(L).Store(Key(L), Element(L, 3));
    return 0;
}

int HasEntry(lua_State* L) {
    return Return(L, Keyed(L).Load(Key(L)).has_value());
}

int AddEntry(lua_State* L) {
    // Unlike `Set`, an existing key throws and keeps its value.
    if (Keyed(L).Load(Key(L)))
        collections::ThrowDuplicateKey(Key(L));
    return StoreEntry(L);
}

int AddMember(lua_State* L) {
    auto& self = SelfOfKind<KeyedCollection>(L, ValueKind::Set);
    // Looked up before `Store`, after which the member would always be found.
    const bool isNew = !self.Load(Key(L));
    self.Store(Key(L), true);
    return Return(L, isNew);
}

int ClearEntries(lua_State* L) {
    Keyed(L).Clear();
    return 0;
}

/// The upvalue is the position.
int NextEntry(lua_State* L) {
    // The closure keeps the position between steps, since the key that Lua passes back does not
    // tell it. Each `pairs` call makes its own closure, so nested loops do not disturb each other.
    auto position = static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(1)));
    Variant key;
    Variant value;
    if (!Keyed(L).Next(position, key, value))
        return 0;
    Push(L, position);
    lua_replace(L, lua_upvalueindex(1));
    return Return(L, key) + Return(L, value);
}

int EntryPairs(lua_State* L) {
    lua_pushinteger(L, 0);
    lua_pushcclosure(
        L, [](lua_State* L) { return Guard(L, "pairs", [&] { return NextEntry(L); }); }, 1);
    lua_pushvalue(L, 1);
    return 2;
}

// The table belongs to another Lua state, so key and value cross over as `Variant`s.
int StoreForeign(lua_State* L) {
    SelfAs<LuaTable>(L).Set(ToVariant(L, 2), ToVariant(L, 3));
    return 0;
}

constexpr Method kIndexedMethods[] = {
    {"__index", &LoadElement},
    {"__newindex", &StoreElement},
    {"__len", &Count},
    {"__pairs", &ElementPairs},
    {"IndexOf", [](lua_State* L) { return Return(L, FindElement(L)); }},
    {"Contains", [](lua_State* L) { return Return(L, FindElement(L) >= 0); }},
    {"GetType", &CollectionType},
};

constexpr Method kListMethods[] = {
    {"Add", &Append},           {"AddRange", &AppendRange},     {"Insert", &InsertElement},
    {"Remove", &RemoveElement}, {"RemoveAt", &RemoveElementAt}, {"Clear", &ClearElements},
};

constexpr Method kGridMethods[] = {
    {"Get", [](lua_State* L) { return Return(L, Indexed(L).Load(CellIndex(L))); }},
    {"Set", &StoreCell},
    {"GetLength", [](lua_State* L) { return Return(L, Indexed(L).GetLength(Argument<int>(L, 2))); }},
};

// Methods and `Count` come before entries: `map.Get` is the method even if the map has a key
// "Get", which `map:Get("Get")` still reads.
constexpr Method kKeyedMethods[] = {
    {"__index", [](lua_State* L) { return TryPushMember(L) ? 1 : LoadEntry(L); }},
    {"__len", &Count},
    {"__pairs", &EntryPairs},
    {"Remove", [](lua_State* L) { return Return(L, Keyed(L).Remove(Key(L))); }},
    {"Clear", &ClearEntries},
    {"GetType", &CollectionType},
};

constexpr Method kMapMethods[] = {
    {"__newindex", &StoreEntry}, {"Get", &LoadEntry},        {"Set", &StoreEntry},
    {"Add", &AddEntry},          {"ContainsKey", &HasEntry}, {"TryGetValue", &TryLoadEntry},
};

constexpr Method kSetMethods[] = {{"Add", &AddMember}, {"Contains", &HasEntry}};

// Arguments start at 2, after the callable itself.
constexpr Method kCallableMethods[] = {
    {"__call", [](lua_State* L) { return CallFromLua(L, SelfAs<Callable>(L), 2); }},
};

constexpr Method kForeignTableMethods[] = {
    {"__index", [](lua_State* L) { return Return(L, SelfAs<LuaTable>(L).Get(ToVariant(L, 2))); }},
    {"__newindex", &StoreForeign},
    {"__len", [](lua_State* L) { return Return(L, SelfAs<LuaTable>(L).Length()); }},
};

/// `a + b` and `a - b`, where one is a native delegate and the other may be a function or nil.
template <Ref<Callable> (*Join)(const Ref<Callable>&, const Ref<Callable>&)>
int JoinDelegates(lua_State* L) {
    // Lua takes the metamethod from either operand, so both are converted.
    return Return(L, Join(Argument<Action>(L, 1).shared(), Argument<Action>(L, 2).shared()));
}

constexpr Method kDelegateOperators[] = {
    {"__add", &JoinDelegates<&delegates::Combine>},
    {"__sub", &JoinDelegates<&delegates::Remove>},
};

} // namespace

void AddCollectionMetamethods(lua_State* L, const Collection& sample) {
    const ValueType& type = sample.valueType();
    // A key type marks maps and sets; the rest are indexed. The methods of the exact kind are then
    // added to the same metatable, and a kind without a branch below keeps just the shared ones.
    SetMethods(L, type.key ? std::span<const Method>(kKeyedMethods) : kIndexedMethods);
    if (type.kind == ValueKind::List)
        SetMethods(L, kListMethods);
    else if (type.kind == ValueKind::Grid)
        SetMethods(L, kGridMethods);
    else if (type.kind == ValueKind::Map)
        SetMethods(L, kMapMethods);
    else if (type.kind == ValueKind::Set)
        SetMethods(L, kSetMethods);
}

// Expects the metatable on top of the stack, where `SetMethods` stores the fields.
void AddCallableMetamethods(lua_State* L) {
    SetMethods(L, kCallableMethods);
    SetMethods(L, kDelegateOperators);
}

void AddForeignTableMetamethods(lua_State* L) {
    SetMethods(L, kForeignTableMethods);
}

} // namespace lua
