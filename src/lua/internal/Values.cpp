/*
 * Converts values between Lua and `Variant`, and rates how well a Lua value fits a native type.
 * The untyped `ToVariant` follows the Lua type alone; the typed one runs a `Converter`, which
 * reads the value with the target in mind, builds structs and collections out of tables, and then
 * checks the result. `Suitability` gives a score without building anything, looking at no more
 * than the first element of a sequence. A good score therefore does not promise that the
 * conversion will succeed.
 */
#include "lua/internal/Values.h"

#include <cmath>

#include "core/Collections.h"
#include "lua/LuaBytes.h"
#include "lua/LuaReference.h"
#include "lua/internal/Classes.h"
#include "lua/internal/LuaSteps.h"

namespace lua {
namespace {

// Also ends the conversion of a table that contains itself.
constexpr int kMaxTableDepth = 64;

/// A coroutine or foreign userdata: native code can only hand it back.
class OpaqueValue final : public RefCounted, public Reference {
public:
    OpaqueValue(lua_State* L, int index) : Reference(L, index) { FreeWithoutDelay(); }

    bool SameAs(const RefCounted& other) const override {
        // Each conversion makes a new object, so equality has to ask whether both refer to the
        // same Lua value.
        const auto* value = dynamic_cast<const OpaqueValue*>(&other);
        return value && RefersToSame(*value);
    }

private:
    void OnEnvironmentClosed() override { MarkDestroyed(); }
};

std::string_view TextAt(lua_State* L, int index) {
    size_t length = 0;
    // Changes a number into a string in its stack place, which `Coerced` relies on. The length is
    // kept, so zero bytes inside the text survive.
    const char* text = lua_tolstring(L, index, &length);
    return {text, length};
}

Variant FromProxy(const Proxy& proxy) {
    // The address is null after the proxy was finalised or severed from its object.
    if (!proxy.address)
        throw NullError(std::string("the ") + proxy.type->name + " has been destroyed");
    // The wrapper is taken off, so native code receives the bytes and not a `LuaBytes`.
    if (proxy.type == &typeInfoOf<LuaBytes>)
        return static_cast<const LuaBytes*>(proxy.address)->data;
    if (proxy.type->kind == TypeInfo::Kind::Struct)
        return proxy.type->value->load(proxy.address);
    return Variant::FromObject(proxy.owner);
}

int RawField(lua_State* L, int table, const char* name) {
    lua_pushstring(L, name);
    // A raw read runs no metamethod and so no script code. Whatever is found, nil included, stays
    // on the stack for the caller to pop.
    return lua_rawget(L, table);
}

int CountKeys(lua_State* L, int table) {
    int count = 0;
    // The pop leaves the key that `lua_next` continues from. `table` must be an absolute index,
    // since the loop pushes above it.
    for (lua_pushnil(L); lua_next(L, table); lua_pop(L, 1))
        ++count;
    return count;
}

/// Converts a value, and the tables inside it, to a type.
class Converter {
public:
    explicit Converter(lua_State* state) : L(state) {}

    Variant Convert(int index, const ValueType& type) {
        // Reading pushes values, which would shift a relative index.
        index = lua_absindex(L, index);
        const Variant value = Read(index, type);
        // Nil for a type that is not nullable goes on to `Check`, which decides whether it
        // converts.
        if (value.IsNil() && type.nullable)
            return value;
        return Check(value, type);
    }

private:
    Variant Read(int index, const ValueType& type) {
        const int luaType = lua_type(L, index);
        // Comes before the general cases: a target of `LuaTable` takes the table as it is, without
        // converting its contents.
        if (luaType == LUA_TTABLE && type.type == &typeInfoOf<LuaTable>)
            return New<LuaTable>(L, index);
        if (luaType == LUA_TTABLE && (type.kind == ValueKind::Struct || type.IsCollection()))
            return FromTable(index, type);
        if (type.kind == ValueKind::Routine && (luaType == LUA_TFUNCTION || luaType == LUA_TTHREAD))
            return LuaSteps::Create(L, index);
        if (luaType == LUA_TNUMBER && type.kind == ValueKind::String)
            return Coerced(index, true);
        // Depends on the order of `ValueKind`, in which the numeric kinds lie from `Integer` to
        // `Double`.
        if (luaType == LUA_TSTRING && type.kind >= ValueKind::Integer && type.kind <= ValueKind::Double)
            return Coerced(index, false);
        return ToVariant(L, index);
    }

    /// Lua's own coercion between numbers and strings. It works on a copy, since the value may be a key in use.
    Variant Coerced(int index, bool toText) {
        luaL_checkstack(L, 1, nullptr);
        if (toText) {
            lua_pushvalue(L, index);
            // Called for its effect of turning the copy into a string; the result is read from the
            // stack below.
            TextAt(L, -1);
        } else if (lua_stringtonumber(L, lua_tostring(L, index)) == 0) {
            // Nothing is pushed when the text is no number, so this way out has nothing to pop.
            // The string then goes on as it is, and `Check` judges it.
            return ToVariant(L, index);
        }
        Variant value = ToVariant(L, -1);
        lua_pop(L, 1);
        return value;
    }

    static Variant Check(const Variant& value, const ValueType& type) {
        switch (type.kind) {
        case ValueKind::Bool:
            return value.ToBool();
        case ValueKind::Integer:
            return value.ToInteger(type.min, type.max);
        case ValueKind::Float:
        case ValueKind::Double:
            return value.ToDouble();
        case ValueKind::String:
        case ValueKind::Bytes:
            return value.ToText();
        case ValueKind::Any:
            return value;
        case ValueKind::Type:
            return value.ToType();
        case ValueKind::Struct:
            return value.ToStruct(*type.type);
        case ValueKind::Object:
            return CheckObject(value, type);
        case ValueKind::Delegate:
            return delegates::FromVariant(value);
        case ValueKind::Routine:
            return Routine::FromVariant(value);
        default:
            // The kinds not named above are collections.
            return Collection::From(value, type);
        }
    }

    static Variant CheckObject(const Variant& value, const ValueType& type) {
        const RefCounted* object = value.ToObject(*type.type);
        if (!object)
            value.ThrowNot(type.type->name);
        // A nullable type lets a destroyed object through; for others it is an error.
        if (!type.nullable && !object->IsAlive())
            lifetime::ThrowUnusable(object);
        return value;
    }

    Variant FromTable(int table, const ValueType& type) {
        // Lowered again only on success. A throw ends the whole conversion, and the converter with
        // it.
        if (++m_depth > kMaxTableDepth)
            throw CastError("the table is nested too deeply");
        if (!type.create)
            throw CastError(type.Name() + " expected, got table");
        // Room for one level; nested tables come through here again and reserve their own.
        luaL_checkstack(L, 8, nullptr);
        Variant result = type.create();
        if (type.kind == ValueKind::Struct)
            FillStruct(table, *type.type, static_cast<Box*>(result.object())->data());
        else if (type.key)
            FillKeyed(table, type, static_cast<KeyedCollection&>(*result.object()));
        else if (type.kind == ValueKind::Grid)
            FillGrid(table, *type.element, static_cast<IndexedCollection&>(*result.object()));
        else
            FillSequence(table, *type.element, static_cast<IndexedCollection&>(*result.object()));
        --m_depth;
        return result;
    }

    /// Converts and pops the top value.
    Variant Take(const ValueType& type) {
        Variant value = Convert(-1, type);
        lua_pop(L, 1);
        return value;
    }

    void FillStruct(int table, const TypeInfo& type, void* address) {
        bool anyField = false;
        type.ForEachField([&](const FieldInfo& field) {
            // Fields a script may not set are skipped even if the table names them. They do not
            // count as found either.
            if (!field.Has(FieldInfo::Public) || field.Has(FieldInfo::ReadOnly))
                return;
            if (RawField(L, table, field.name) == LUA_TNIL) {
                lua_pop(L, 1);
                return;
            }
            anyField = true;
            try {
                field.Set(address, Take(*field.type));
            } catch (const CastError& error) {
                // Each level adds its own field, so an error deep inside reads like "field 'a':
                // field 'b': ...".
                throw CastError(std::string("field '") + field.name + "': " + error.what());
            }
        });
        // An empty table is accepted and gives the struct as created. One that has keys but no
        // settable field is taken for a mistake.
        if (!anyField && CountKeys(L, table) > 0)
            throw CastError(std::string(type.name) + " expected, got a table with none of its fields");
    }

    int Length(int table) const {
        return static_cast<int>(IndexedCollection::CheckSize(static_cast<int64_t>(lua_rawlen(L, table))));
    }

    void FillSequence(int table, const ValueType& element, IndexedCollection& target) {
        const int count = Length(table);
        // An empty table gives an empty collection, but `{x = 1}` also has length 0 and is
        // refused.
        if (count == 0 && CountKeys(L, table) > 0)
            throw CastError(target.valueType().Name() + " expected, got a table that is no sequence");
        target.Resize(count);
        for (int index = 0; index < count; ++index) {
            // Lua counts from 1 and the collection from 0.
            lua_rawgeti(L, table, index + 1);
            target.Store(index, Take(element));
        }
    }

    void FillGrid(int table, const ValueType& element, IndexedCollection& target) {
        const int rows = Length(table);
        for (int x = 0; x < rows; ++x) {
            // `{{1, 2}, {3}}` fails at its second row, whose length 1 differs from the width 2 set
            // by the first.
            if (lua_rawgeti(L, table, x + 1) != LUA_TTABLE || (x > 0 && Length(-1) != target.GetLength(1)))
                throw CastError("a 2-D array is a table of tables of one length");
            // The width is known only once the first row has been read. A table without rows never
            // gets here and leaves the grid as created.
            if (x == 0)
                target.Reshape(rows, Length(-1));
            for (int y = 0; y < target.GetLength(1); ++y) {
                lua_rawgeti(L, -1, y + 1);
                target.Store(target.CellIndex(x, y), Take(element));
            }
            // Drops the row; its cells were popped by `Take`.
            lua_pop(L, 1);
        }
    }

    /// A set is given as a sequence of its members.
    void FillKeyed(int table, const ValueType& type, KeyedCollection& target) {
        // There is no step expression: the body must pop the value and leave the key on top for
        // the next `lua_next`.
        for (lua_pushnil(L); lua_next(L, table);) {
            if (type.kind == ValueKind::Set) {
                // The member is the table's value, and its position, the key, is ignored.
                target.Store(Take(*type.key), true);
            } else {
                const Variant value = Take(*type.element);
                // `Take` has popped the value, so the key is now at -1. It is converted without
                // being popped or changed, as `lua_next` still needs it.
                target.Store(Convert(-1, *type.key), value);
            }
        }
    }

    lua_State* L;
    int m_depth = 0;
};

// Scores for `Suitability`, where a higher one is a better fit and 0 means none. The gaps leave
// room for the small deductions that rank close candidates.
constexpr int kExact = 80;
constexpr int kGood = 60;
constexpr int kFair = 40;
constexpr int kPoor = 20;
constexpr int kLastResort = 10;

int NilSuitability(const ValueType& type) {
    if (type.nullable)
        return kFair;
    if (type.kind == ValueKind::String)
        return kPoor;
    // Numbers, structs and other types that are not nullable score 0, so nil does not select them.
    return type.kind == ValueKind::Bool || type.kind == ValueKind::Bytes || type.IsCollection() ? kLastResort : 0;
}

int NumberSuitability(lua_State* L, int index, const ValueType& type) {
    const bool isInteger = lua_isinteger(L, index);
    // `Float` stays one ahead of `Double`: 2.5 scores 80 and 79, the integer 2 scores 40 and 39.
    if (type.kind == ValueKind::Float || type.kind == ValueKind::Double)
        return (isInteger ? kFair : kExact) - (type.kind == ValueKind::Double ? 1 : 0);
    // Half the last resort is 5, which puts text behind a parameter of kind `Any`.
    if (type.kind != ValueKind::Integer)
        return type.kind == ValueKind::String ? kLastResort / 2 : 0;
    int isWhole = 0;
    const int64_t value = lua_tointegerx(L, index, &isWhole);
    if (!isWhole || value < type.min || value > type.max)
        return 0;
    // A float with a whole value, such as 3.0, fits an integer type, though poorly; 3.5 has
    // already given 0.
    if (!isInteger)
        return kPoor;
    // An integer type with type information is an enumeration. A number that is one of its members
    // scores 60, another one 20.
    if (type.type) {
        const auto members = type.type->members;
        return std::ranges::find(members, value, &EnumMember::value) != members.end() ? kGood : kPoor;
    }
    // An integer in range prefers a maximum of `INT32_MAX` with 80, then `INT64_MAX` with 79, then
    // other widths with 78.
    return type.max == INT32_MAX ? kExact : kExact - (type.max == INT64_MAX ? 1 : 2);
}

int StructSuitability(lua_State* L, int table, const TypeInfo& type) {
    int present = 0;
    int missing = 0;
    type.ForEachField([&](const FieldInfo& field) {
        if (RawField(L, table, field.name) != LUA_TNIL)
            ++present;
        else if (!field.IsProperty())
            ++missing;
        lua_pop(L, 1);
    });
    const int strangers = CountKeys(L, table) - present;
    // An empty table scores 11, just above `Any`. A table with keys but none of the type's fields
    // scores 0.
    if (present == 0)
        return strangers == 0 ? kLastResort + 1 : 0;
    // Strange keys weigh more than missing fields. `{x = 1, y = 2}` for fields x, y and z gives 60
    // - 3 = 57, and one unknown key lowers that to 49. The floor is 20.
    return std::max(kPoor, kGood - 8 * strangers - 3 * missing);
}

int TableSuitability(lua_State* L, int table, const ValueType& type, int depth) {
    // A class table stands for its type and is never treated as data.
    if (ClassOfTable(L, table))
        return type.kind == ValueKind::Type ? kExact : 0;
    if (type.type == &typeInfoOf<LuaTable>)
        return kExact;
    luaL_checkstack(L, 4, nullptr);
    if (type.kind == ValueKind::Struct)
        return StructSuitability(L, table, *type.type);
    if (!type.IsCollection())
        return 0;
    // Neither keys nor values of a map are examined.
    if (type.kind == ValueKind::Map)
        return kPoor;
    int score = 0;
    if (lua_rawgeti(L, table, 1) == LUA_TNIL) {
        // Without a first element, an empty table fits any sequence fairly, while one with other
        // keys is no sequence.
        score = CountKeys(L, table) == 0 ? kFair : 0;
    } else if (type.kind == ValueKind::Grid) {
        if (lua_istable(L, -1)) {
            lua_rawgeti(L, -1, 1);
            // Removes the row from below its first cell, so that one value remains for the common
            // pop at the end.
            lua_remove(L, -2);
            score = lua_istable(L, -1) ? kPoor : Suitability(L, -1, *type.element);
        }
    } else if (lua_istable(L, -1) && type.element->IsCollection() && depth < kMaxTableDepth) {
        // The index must be absolute, because the deeper call pushes values of its own.
        score = TableSuitability(L, lua_gettop(L), *type.element, depth + 1);
    } else {
        // Maps have returned above, so a key type here belongs to a set, whose members are judged
        // by it.
        score = Suitability(L, -1, type.key ? *type.key : *type.element);
    }
    lua_pop(L, 1);
    // Kept at 79 or less, so that a parameter of type `LuaTable` wins over a collection that fits
    // perfectly.
    return std::min(score, kExact - 1);
}

int CollectionSuitability(const ValueType& given, const ValueType& type) {
    // The same factory function is taken to mean the same collection type.
    if (given.create == type.create)
        return kExact;
    // Kinds up to `Array` in the order of `ValueKind` count as one shape and may stand in for each
    // other.
    const bool sameShape = given.kind == type.kind || (given.kind <= ValueKind::Array && type.kind <= ValueKind::Array);
    if (!sameShape || given.element->kind != type.element->kind)
        return sameShape && given.element->kind == ValueKind::Any ? kLastResort : 0;
    return given.element->type == type.element->type ? kGood : kPoor;
}

int ProxySuitability(const Proxy& proxy, const ValueType& type) {
    if (!proxy.address)
        return 0;
    if (proxy.type == &typeInfoOf<LuaBytes>)
        return type.kind == ValueKind::Bytes ? kExact : 0;
    if (type.kind == ValueKind::Struct || type.kind == ValueKind::Object) {
        int distance = 0;
        for (const TypeInfo* base = proxy.type; base; base = base->base, ++distance) {
            if (base == type.type)
                return kExact - distance;
        }
        // Reached when the type is not among the bases; `Matches` may still accept the object.
        if (type.kind == ValueKind::Object)
            return proxy.owner && type.type->Matches(*proxy.owner) ? kFair : 0;
        const auto conversions = proxy.type->conversions;
        // A struct of another type fits only if its own type lists a conversion to the wanted one.
        return std::ranges::find(conversions, type.type, &Conversion::target) != conversions.end() ? kFair : 0;
    }
    if (type.kind == ValueKind::Delegate)
        return dynamic_cast<Callable*>(proxy.owner) ? kExact : 0;
    if (type.kind == ValueKind::Routine)
        return dynamic_cast<Enumerator*>(proxy.owner) ? kExact : 0;
    if (type.IsCollection() && proxy.type->kind == TypeInfo::Kind::Collection)
        return CollectionSuitability(static_cast<Collection*>(proxy.owner)->valueType(), type);
    return 0;
}

} // namespace

void PushVariant(lua_State* L, const Variant& value) {
    switch (value.kind()) {
    case Variant::Kind::Nil:
        return lua_pushnil(L);
    case Variant::Kind::Bool:
        return lua_pushboolean(L, value.ToBool());
    case Variant::Kind::Integer:
        return lua_pushinteger(L, value.ToInteger());
    case Variant::Kind::Float:
    case Variant::Kind::Double:
        return lua_pushnumber(L, value.ToDouble());
    case Variant::Kind::String:
    case Variant::Kind::Bytes:
        // Passing the size keeps zero bytes inside the text.
        lua_pushlstring(L, value.ToText().data(), value.ToText().size());
        return;
    case Variant::Kind::Type:
        return PushClassTable(L, *value.ToType());
    case Variant::Kind::Object:
        return PushObject(L, value.object());
    }
}

Variant ToVariant(lua_State* L, int index) {
    switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
        return {};
    case LUA_TBOOLEAN:
        return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER:
        // Keeps Lua's distinction between integers and floats, so 3 and 3.0 arrive as different
        // kinds.
        return lua_isinteger(L, index) ? Variant::FromInteger(lua_tointeger(L, index)) : lua_tonumber(L, index);
    case LUA_TSTRING:
        return TextAt(L, index);
    case LUA_TTABLE:
        // A class table becomes the type it stands for, not a `LuaTable`.
        if (const TypeInfo* type = ClassOfTable(L, index))
            return Type(*type);
        return New<LuaTable>(L, index);
    case LUA_TFUNCTION:
        return New<LuaFunction>(L, index);
    default:
        // Coroutines and userdata come here; those that are no proxy are wrapped so that they can
        // be handed back later.
        if (const Proxy* proxy = ToProxy(L, index))
            return FromProxy(*proxy);
        return New<OpaqueValue>(L, index);
    }
}

Variant ToVariant(lua_State* L, int index, const ValueType& type) {
    // A fresh converter for each conversion starts its nesting count at 0.
    return Converter(L).Convert(index, type);
}

int Suitability(lua_State* L, int index, const ValueType& type) {
    const int luaType = lua_type(L, index);
    // Tested first, so `Any` takes every value, nil included, but loses to a type that fits
    // better.
    if (type.kind == ValueKind::Any)
        return kLastResort;
    switch (luaType) {
    case LUA_TNONE:
    case LUA_TNIL:
        return NilSuitability(type);
    case LUA_TBOOLEAN:
        return type.kind == ValueKind::Bool ? kExact : 0;
    case LUA_TNUMBER:
        return NumberSuitability(L, index, type);
    case LUA_TSTRING:
        // A string scores 0 for numeric types, although the typed `ToVariant` would convert one
        // that holds a number.
        return type.kind == ValueKind::String ? kExact : type.kind == ValueKind::Bytes ? kGood : 0;
    case LUA_TTABLE:
        return TableSuitability(L, lua_absindex(L, index), type, 0);
    case LUA_TFUNCTION:
        // A function can start a routine but scores 40, against 80 for a coroutine or for a
        // function given to a delegate.
        if (type.kind == ValueKind::Routine)
            return kFair;
        return type.kind == ValueKind::Delegate || type.type == &typeInfoOf<LuaFunction> ? kExact : 0;
    case LUA_TTHREAD:
        return type.kind == ValueKind::Routine ? kExact : 0;
    default:
        const Proxy* proxy = ToProxy(L, index);
        return proxy ? ProxySuitability(*proxy, type) : 0;
    }
}

std::string DescribeValue(lua_State* L, int index) {
    const Proxy* proxy = ToProxy(L, index);
    // A proxy is named by its native type, even after its object is gone. A missing argument is
    // described as nil rather than by Lua's "no value".
    return proxy ? proxy->type->name : lua_isnone(L, index) ? "nil" : luaL_typename(L, index);
}

} // namespace lua
