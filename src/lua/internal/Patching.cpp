/*
 * Lets a script put a Lua function in place of a native operation's body, or take it away again.
 * `Patch` resolves a class table and a name to an operation, then installs or uninstalls in the
 * slot of each overload under the calling environment as owner. Native calls that reach the slot
 * come back through `Replacement`, which hands them to `State`. What `Patch` returns to the script
 * leads to the builtin body through `CallBuiltin` or `CallBuiltinConstructor`.
 */
#include "lua/internal/ClassModel.h"
#include "lua/internal/Classes.h"
#include "lua/internal/State.h"

namespace lua {
namespace {

/// Unlike a `LuaFunction`, it does not keep its environment from being disposed.
class Replacement final : public Callable, public Reference {
public:
    Replacement(lua_State* L, int index, const std::string& name)
        : Reference(L, index), m_resultsOf("the result of the patch of " + name) {}

    void Invoke(std::span<const Variant> arguments, std::span<CallResult> results) override {
        try {
            // `OpenState` throws a `StateError` once the environment is closed, and that passes
            // the handler below unchanged.
            OpenState().Invoke(*this, arguments, results);
        } catch (const CastError& error) {
            throw CastError(m_resultsOf + ": " + error.what());
        }
    }

    bool InvokePlain(std::span<const PlainValue> arguments, std::span<PlainResult> results) override {
        return State::InvokePlain(*this, arguments, results, m_resultsOf);
    }

private:
    const std::string m_resultsOf;
};

int CallBuiltin(lua_State* L) {
    return CurrentOperation(L).CallBuiltin(L);
}

int CallBuiltinConstructor(lua_State* L) {
    const Operation& operation = CurrentOperation(L);
    return Guard(L, operation.name, [&] {
        Callable* body = operation.overloads[0]->slot->constructorBody;
        if (!body)
            throw StateError("a constructor's body can only be run by its patch");
        CallFromLua(L, *body, 2);
        return 0;
    });
}

const Operation& FindPatchable(const TypeInfo& type, std::string_view name) {
    // The walk goes from the class to its bases. An inherited `new` is passed over, so a class
    // without a patchable constructor of its own ends in the last error and not in advice to patch
    // a base.
    for (const TypeInfo* owner = &type; owner; owner = owner->base) {
        const auto& operations = ClassModel::Of(*owner).patchable;
        const auto found = operations.find(name);
        if (found == operations.end())
            continue;
        if (owner == &type)
            return found->second;
        if (name != "new")
            throw ArgumentError(found->second.name + " is inherited; patch the class that declares it");
    }
    throw ArgumentError(std::string(type.name) + " has no operation '" + std::string(name) + "' that can be patched");
}

} // namespace

int Patch(lua_State* L) {
    return Guard(L, "CS.Patch", [&] {
        const TypeInfo* type = ClassOfTable(L, 1);
        if (!type || lua_type(L, 2) != LUA_TSTRING || !(lua_isfunction(L, 3) || lua_isnoneornil(L, 3)))
            throw ArgumentError("a class, an operation's name, and a function or nil expected");
        const Operation& operation = FindPatchable(*type, lua_tostring(L, 2));
        const State* owner = &State::Of(L);
        // One replacement serves all overloads, so the same Lua function receives the calls of
        // each. Nil or no argument leaves it null, which selects `Uninstall`.
        const Ref<Replacement> replacement = lua_isfunction(L, 3) ? New<Replacement>(L, 3, operation.name) : nullptr;
        for (const Overload* overload : operation.overloads) {
            if (replacement)
                overload->slot->Install(owner, replacement);
            else
                overload->slot->Uninstall(owner);
        }
        const bool isConstructor = operation.overloads[0]->role == Role::Constructor;
        PushOperation(L, operation, isConstructor ? &CallBuiltinConstructor : &CallBuiltin);
        return 1;
    });
}

} // namespace lua
