#pragma once

#include <lua.hpp>

#include <map>
#include <mutex>

#include "lua/LuaEnv.h"

namespace lua {

/// A `lua_State` and what native code holds of it. Its references keep this record, but not the Lua state, alive.
class State final : public RefCounted {
public:
    State();

    static State& Of(lua_State* L) { return **static_cast<State**>(lua_getextraspace(L)); }
    static std::vector<Ref<State>>& OpenStates();

    bool IsOpen() const { return m_main != nullptr; }
    /// Ends the patches, and closes the state as soon as none of its code is running.
    void Close();
    void ReleaseDropped();
    int CountHeldFunctions();

    /// Runs `body(L)` on an empty stack. A Lua error in it is thrown as `ScriptError` with the traceback.
    template <class Body>
    void Protect(Body&& body) {
        RunProtected([](lua_State* L, void* context) { (*static_cast<std::decay_t<Body>*>(context))(L); }, &body);
    }

    void Invoke(const Reference& function, std::span<const Variant> arguments, std::span<CallResult> results);
    /// The same with plain values, in the state of `function`, without protecting more than the call itself. False,
    /// having called nothing, where an argument cannot be pushed that way. A result that does not convert throws
    /// `CastError` with `resultsOf` before its reason.
    static bool InvokePlain(const Reference& function, std::span<const PlainValue> arguments,
                            std::span<PlainResult> results, const std::string& resultsOf);
    /// False, without a call, when `self` belongs to another environment.
    bool TryCallMethod(const Reference& function, const Reference& self);

    std::vector<LuaEnv::Loader> loaders;
    std::map<std::string, lua_CFunction, std::less<>> builtins;

private:
    friend class Reference;
    friend class ::LuaMethod;
    class Entry;

    /// Where the main stack keeps its message handler, and the room above it that stays free between calls.
    static constexpr int kHandler = 1;
    static constexpr int kBaseRoom = LUA_MINSTACK;

    /// Calls the function in the registry slot `function` with the value in the slot `self`.
    void CallMethod(int function, int self);

    void RunProtected(void (*body)(lua_State*, void*), void* context);
    /// Converts the results of a plain call that are not all plain already, as `Invoke` would.
    [[gnu::cold, gnu::noinline]] static void ConvertResults(Entry& entry, std::span<PlainResult> results,
                                                            const std::string& resultsOf);
    void Link(Reference& reference);
    void Release(Reference& reference);
    void CloseNow();

    lua_State* m_main;
    int m_depth = 0;
    bool m_closing = false;

    /// Guards the two below, which any thread changes by dropping a reference.
    std::mutex m_mutex;
    Reference* m_references = nullptr;
    std::vector<int> m_dropped;
};

[[noreturn]] void ThrowClosed();

/// Defined here, where every caller sees it, so that the hot paths pay one test.
inline State& Reference::OpenState() const {
    auto& state = *static_cast<State*>(m_state.get());
    if (!state.IsOpen()) [[unlikely]]
        ThrowClosed();
    return state;
}

/// Loads source text, never bytecode, leaving the function or the message on the stack.
bool LoadSource(lua_State* L, std::string_view source, const std::string& chunkName);

/// Puts the searchers of `LuaEnv` into `package.searchers`.
void InstallSearchers(lua_State* L);

} // namespace lua
