#pragma once

#include <cstddef>

#include "core/Collections.h"
#include "core/Patch.h"
#include "core/Routine.h"
#include "lua/LuaReference.h"
#include "lua/internal/Values.h"

/// What generated code is made of. A thunk reads its arguments, makes the call and pushes the results; it throws,
/// and the dispatcher that called it turns that into a Lua error.
namespace lua {

struct Parameter {
    const char* name;
    const ValueType* type;
};

enum class Role : uint8_t { Method, Getter, Setter, Constructor, Operator };

struct Overload {
    enum Flags : uint8_t { HasSelf = 1, Hidden = 2, Extension = 4, TakesRest = 8 };

    const char* name;
    Role role;
    uint8_t flags;
    int required;
    /// What a script passes, self included.
    std::span<const Parameter> parameters;
    lua_CFunction thunk;
    /// Null for an operation that cannot be patched.
    PatchSlot* slot;
    /// The thunk with the dispatcher's handling of errors, which a script may call without the dispatcher when this
    /// is the operation's only overload.
    lua_CFunction direct = nullptr;

    bool Has(Flags flag) const { return (flags & flag) != 0; }
};

struct ClassBinding {
    std::span<const Overload> overloads;
};

/// A script passed something unsuitable at stack position `index`.
struct BadArgument : Error {
    BadArgument(int stackIndex, const char* reason) : Error(reason), index(stackIndex) {}
    int index;
};

/// Turns the exception in flight, which `Thunk` threw, into the Lua error that the dispatcher would raise.
[[noreturn]] void RaiseThrown(lua_State* L);

/// A thunk as the function that a script calls, for an operation of one overload.
template <lua_CFunction Thunk>
int Direct(lua_State* L) {
    try {
        return Thunk(L);
    } catch (const std::exception&) {
        RaiseThrown(L);
    }
}

/// `ToVariant` that throws `BadArgument`.
Variant CheckArgument(lua_State* L, int index, const ValueType& type);
/// The address of an object or struct of `type`, or of one derived from it.
void* CheckInstance(lua_State* L, int index, const TypeInfo& type, bool allowDestroyed);
std::string_view CheckText(lua_State* L, int index, const ValueType& type);
VarArgs RestOfArguments(lua_State* L, int first);
/// Whether nothing but nil was passed from `index` on.
bool EndsBefore(lua_State* L, int index);

template <class T>
T& Instance(lua_State* L, int index, bool allowDestroyed) {
    const Proxy* proxy = ToProxy(L, index);
    if (proxy && proxy->type == &typeInfoOf<T> && proxy->IsUsable()) [[likely]]
        return *static_cast<T*>(proxy->address);
    return *static_cast<T*>(CheckInstance(L, index, typeInfoOf<T>, allowDestroyed));
}

template <class T>
concept Interface = codec::Referred<T> && !std::derived_from<T, RefCounted>;

template <class T>
T& Self(lua_State* L, bool allowDestroyed = false) {
    if constexpr (Interface<T>)
        return CheckArgument(L, 1, valueTypeOf<T>).template As<T>();
    else
        return Instance<T>(L, 1, allowDestroyed);
}

template <class T>
concept Struct = VariantCodec<T>::Describe().kind == ValueKind::Struct && !VariantCodec<T>::Describe().nullable;

/// An argument that is made for the call, such as a `LuaTable`, and passed as a `T&`.
template <class T>
struct Kept {
    Variant value;
    operator T&() const { return value.As<T>(); }
};

template <class T>
decltype(auto) Argument(lua_State* L, int index) {
    if constexpr (std::same_as<T, VarArgs>) {
        return RestOfArguments(L, index);
    } else if constexpr (std::derived_from<T, Reference> || std::same_as<T, Callable> || std::same_as<T, RefCounted> ||
                         std::derived_from<T, Collection> || Interface<T>) {
        return Kept<T>{CheckArgument(L, index, valueTypeOf<T>)};
    } else if constexpr (codec::Referred<T>) {
        return Instance<T>(L, index, false);
    } else if constexpr (std::same_as<T, std::string> || std::same_as<T, std::string_view>) {
        return T(CheckText(L, index, valueTypeOf<T>));
    } else if constexpr (std::same_as<T, Bytes> || std::same_as<T, ByteView>) {
        const ByteView bytes = AsBytes(CheckText(L, index, valueTypeOf<T>));
        return T(bytes.begin(), bytes.end());
    } else if constexpr (std::same_as<T, std::optional<ByteView>> || std::same_as<T, std::optional<std::string_view>>) {
        // A view must look at the Lua string itself: a converted value would be gone before the call.
        return lua_isnoneornil(L, index) ? T() : T(Argument<typename T::value_type>(L, index));
    } else {
        if constexpr (std::floating_point<T>) {
            int isNumber = 0;
            const lua_Number number = lua_tonumberx(L, index, &isNumber);
            if (isNumber) [[likely]]
                return static_cast<T>(number);
        } else if constexpr ((std::integral<T> && !std::same_as<T, bool>) || std::is_enum_v<T>) {
            int isInteger = 0;
            const lua_Integer integer = lua_tointegerx(L, index, &isInteger);
            if (isInteger && integer >= VariantCodec<T>::kMin && integer <= VariantCodec<T>::kMax) [[likely]]
                return static_cast<T>(integer);
        } else if constexpr (Struct<T>) {
            const Proxy* proxy = ToProxy(L, index);
            if (proxy && proxy->type == &typeInfoOf<T> && proxy->address)
                return T(*static_cast<const T*>(proxy->address));
        }
        return T(CheckArgument(L, index, valueTypeOf<T>).template As<T>());
    }
}

template <class T>
void Push(lua_State* L, const T& value) {
    if constexpr (std::same_as<T, bool>)
        lua_pushboolean(L, value);
    else if constexpr (std::integral<T> || std::is_enum_v<T>)
        lua_pushinteger(L, static_cast<lua_Integer>(value));
    else if constexpr (std::floating_point<T>)
        lua_pushnumber(L, value);
    else if constexpr (std::same_as<T, std::string> || std::same_as<T, std::string_view>)
        lua_pushlstring(L, value.data(), value.size());
    else if constexpr (std::is_array_v<T>)
        lua_pushstring(L, value);
    else if constexpr (codec::Referred<T>)
        PushObject(L, dynamic_cast<const RefCounted*>(&value));
    else if constexpr (Struct<T>)
        PushStruct(L, typeInfoOf<T>, &value);
    else
        PushVariant(L, value);
}

template <class T, class... Args>
int Construct(lua_State* L, Args&&... arguments) {
    if constexpr (!std::is_constructible_v<T, Args...>)
        throw StateError("this class cannot be constructed");
    else if constexpr (codec::Referred<T>)
        PushObject(L, New<T>(std::forward<Args>(arguments)...).get());
    else
        Push(L, T(std::forward<Args>(arguments)...));
    return 1;
}

template <class T>
constexpr Ref<RefCounted> (*kCreate)() = nullptr;

template <std::default_initializable T>
constexpr Ref<RefCounted> (*kCreate<T>)() = []() -> Ref<RefCounted> { return New<T>(); };

/// The old value goes only after the field is in order again, since its destructor may look at it.
template <class T>
void Drop(T& field) {
    if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>)
        std::exchange(field, T());
}

template <class From, class To>
constexpr Conversion ConversionOf() {
    return {&typeInfoOf<To>, [](const void* value) { return Variant(static_cast<const From*>(value)->operator To()); }};
}

template <class T>
bool RegisterStatic(const TypeInfo& type) {
    typeInfoOf<T> = type;
    types::Register(typeInfoOf<T>);
    return true;
}

template <class T>
bool RegisterEnum(const TypeInfo& type) {
    return RegisterStatic<T>(type);
}

template <class T>
bool RegisterClass(TypeInfo type) {
    type.native = &typeid(T);
    type.isInstance = [](const RefCounted& object) { return dynamic_cast<const T*>(&object) != nullptr; };
    return RegisterStatic<T>(type);
}

template <class T>
bool RegisterInterface(const TypeInfo& type) {
    return RegisterClass<T>(type);
}

template <class T>
bool RegisterStruct(TypeInfo type) {
    static_assert(std::is_copy_constructible_v<T>,
                  "an exported class is copyable or derives from RefCounted; or mark it NATIVE_ONLY");
    static_assert(alignof(T) <= alignof(Proxy), "a userdata is not aligned for this struct");
    type.value = &valueTypeOf<T>;
    type.size = sizeof(T);
    type.copyConstruct = [](void* address, const void* source) { new (address) T(*static_cast<const T*>(source)); };
    if constexpr (!std::is_trivially_destructible_v<T>)
        type.destruct = [](void* address) { static_cast<T*>(address)->~T(); };
    return RegisterStatic<T>(type);
}

/// Several names may stand for one collection type, so each has a record of its own.
template <class T>
bool RegisterCollection(TypeInfo type) {
    type.value = &valueTypeOf<T>;
    types::Register(*new TypeInfo(type));
    return true;
}

} // namespace lua
