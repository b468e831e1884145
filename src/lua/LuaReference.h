#pragma once

#include <utility>
#include <vector>

#include "core/Delegate.h"
#include "core/Routine.h"

struct lua_State;

class LuaMethod;

namespace lua {

class State;

/// Keeps a Lua value for a native object. It may be dropped on any thread: the value is then released by the
/// environment's next tick. When the environment closes, the holder becomes a husk.
class Reference {
public:
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    /// Whether both refer to the same Lua value.
    bool RefersToSame(const Reference& other) const { return m_identity == other.m_identity; }
    /// Equal for references that refer to the same value.
    size_t IdentityHash() const { return std::hash<const void*>()(m_identity); }
    /// Pushes the value when it belongs to the environment of `L`.
    bool TryPush(lua_State* L) const;

protected:
    Reference(lua_State* L, int index);
    virtual ~Reference();

    /// Throws `StateError` once the environment has closed. Defined in the state's header.
    inline State& OpenState() const;
    virtual void OnEnvironmentClosed() {}

private:
    friend class State;
    friend class ::LuaMethod;

    Ref<RefCounted> m_state;
    const void* m_identity;
    int m_slot;
    Reference* m_previous = nullptr;
    Reference* m_next = nullptr;
};

} // namespace lua

class LuaTable;

/// A Lua function. A reference to it tests false once its environment has closed. An error in a call is thrown as
/// `ScriptError` with the traceback. It converts to any `Delegate`. Main thread only.
class NATIVE_ONLY LuaFunction final : public Callable, public lua::Reference {
public:
    LuaFunction(lua_State* L, int index);
    ~LuaFunction() override;

    template <class R = void, class... Args>
    R Call(const Args&... arguments) {
        const std::array<Variant, sizeof...(Args)> values = {Variant(arguments)...};
        if constexpr (std::is_void_v<R>) {
            Invoke(values, {});
        } else {
            CallResult result{&valueTypeOf<R>};
            Invoke(values, {&result, 1});
            return result.value.As<R>();
        }
    }

    /// `Call(self)`, made cheap for callbacks that run every frame.
    void CallMethod(const LuaTable& self);

    /// A new function that calls this one with `self` first. It is a Lua value, so `self[function] = wrapper` makes no
    /// cycle that the collector cannot see.
    /// `before` is called first, with the other arguments.
    Ref<Callable> WithSelf(LuaTable& self, const Ref<Callable>& before = nullptr);

    /// Runs the function as a Lua coroutine: each `coroutine.yield(x)` ends a step and yields `x`.
    Routine AsRoutine();

    void Invoke(std::span<const Variant> arguments, std::span<CallResult> results) override;
    bool SameAs(const RefCounted& other) const override;
    size_t Identity() const override { return IdentityHash(); }
    const TypeInfo& GetType() const override { return typeInfoOf<LuaFunction>; }

private:
    void OnEnvironmentClosed() override { MarkDestroyed(); }
};

/// A Lua table. A reference to it tests false once its environment has closed. Reads and writes honour
/// metatables, whose errors are thrown as `ScriptError`. Two references to one table are `SameAs` each other, not
/// `==`. Main thread only.
class NATIVE_ONLY LuaTable final : public RefCounted, public lua::Reference {
public:
    LuaTable(lua_State* L, int index);

    /// Throws `CastError` when the value is no `T`; for a nil number or boolean, "can not assign nil to <type>".
    template <class T = Variant>
    T Get(const Variant& key) const {
        return Get(key, valueTypeOf<T>).template As<T>();
    }
    Variant Get(const Variant& key, const ValueType& type) const;
    /// Empty when the value is no function.
    Ref<LuaFunction> GetFunction(const Variant& key) const;
    bool ContainsKey(const Variant& key) const;
    void Set(const Variant& key, const Variant& value);

    /// The length of the sequence, without metamethods.
    int Length() const;
    /// A snapshot of the keys and values in traversal order, without metamethods.
    std::vector<std::pair<Variant, Variant>> Pairs() const;

    bool SameAs(const RefCounted& other) const override;
    const TypeInfo& GetType() const override { return typeInfoOf<LuaTable>; }

private:
    void OnEnvironmentClosed() override { MarkDestroyed(); }
};

/// A function with the table that it is called on, for a call in every frame: the call reads the registry slots
/// kept here, and neither reference. Main thread only.
class NATIVE_ONLY LuaMethod {
public:
    LuaMethod() = default;
    /// Empty when either is.
    LuaMethod(Ref<LuaFunction> function, Ref<LuaTable> self);

    explicit operator bool() const { return m_function && m_self; }

    /// `function(self)`, which does nothing when empty or once the environment has closed. An error is thrown as
    /// `ScriptError` with the traceback.
    void Call() const;

private:
    Ref<LuaFunction> m_function;
    Ref<LuaTable> m_self;
    /// Null where the two belong to different environments.
    lua::State* m_state = nullptr;
    int m_functionSlot = 0;
    int m_selfSlot = 0;
};
