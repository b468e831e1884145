#pragma once

#include "lua/internal/Binding.h"

namespace lua {

/// The overloads that one name stands for.
struct Operation {
    /// As messages show it: "Engine.Transform.SetParent".
    std::string name;
    std::vector<const Overload*> overloads;

    /// The overload that suits the arguments best, the earlier on a tie; null when none does.
    const Overload* Select(lua_State* L) const;

    /// Calls it with the whole stack as its arguments. Every failure is a Lua error that names the operation.
    int Call(lua_State* L) const;
    /// The same, running the built-in body of an operation that may be patched.
    int CallBuiltin(lua_State* L) const;

private:
    const Overload& Choose(lua_State* L) const;
    int Run(lua_State* L, const Overload& overload) const;
};

/// Pushes a function that calls `operation`, which must outlive the state.
void PushOperation(lua_State* L, const Operation& operation, lua_CFunction dispatcher = nullptr);
/// Inside such a function: its operation.
const Operation& CurrentOperation(lua_State* L);

/// Raises a Lua error "<name>: <what>".
[[noreturn]] void Raise(lua_State* L, std::string_view name, std::string_view what);

/// Runs `body`, turning what it throws into a Lua error that begins with `name`.
template <class Body>
int Guard(lua_State* L, std::string_view name, Body&& body) {
    try {
        return body();
    } catch (const std::exception& error) {
        Raise(L, name, error.what());
    }
}

/// Calls `callable` with the stack from `first` on, and pushes its result.
int CallFromLua(lua_State* L, Callable& callable, int first);

} // namespace lua
