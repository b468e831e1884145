#pragma once

#include <optional>

#include "core/Collections.h"
#include "lua/LuaReference.h"

/// One Lua state with the standard libraries, `uint64`, and the built-in modules "CS", "socket.core" and "socket".
/// Several can exist at once. It closes when it is disposed or freed. Main thread only.
///
/// `require` searches preloaded modules, built-in modules, the custom loaders, the engine's resources, Lua's own
/// paths and the application package, in that order.
class LuaEnv final : public RefCounted {
public:
    /// Gives the source of a module, or nothing to let the search go on.
    using Loader = Delegate<std::optional<Bytes>(const std::string& name)>;

    /// Search the engine's resources and the application package, for every environment.
    NATIVE_ONLY static inline Loader resourceLoader;
    NATIVE_ONLY static inline Loader packageLoader;

    LuaEnv();
    ~LuaEnv() override;

    PROPERTY Ref<LuaTable> Global() const;
    /// The size of the Lua heap in bytes.
    PROPERTY int64_t memory() const;

    /// Runs source text and gives its results. A Lua error is thrown as `ScriptError`.
    Array<Variant> DoString(std::string_view chunk, std::string_view chunkName = "chunk");
    Ref<LuaFunction> LoadString(std::string_view chunk, std::string_view chunkName = "chunk");
    Ref<LuaTable> NewTable();

    void AddLoader(const Loader& loader);
    /// `open` pushes the module; see lua/Modules.h.
    NATIVE_ONLY void AddBuiltin(const std::string& name, int (*open)(lua_State*));

    /// Releases the Lua values whose native holders were dropped on other threads.
    void Tick();
    void FullGc();

    /// Closes the state and ends its patches. Throws `StateError`, with "LuaEnv" in its text, and stays open while
    /// native code still holds functions of it. Called from one of its own scripts, that script runs to its end.
    void Dispose();
    /// Closes the state whoever still holds functions of it; those become husks.
    NATIVE_ONLY void Close();

    /// Closes every environment that is still open, at the end of the run.
    NATIVE_ONLY static void CloseAll();

private:
    lua::State& state() const;

    Ref<RefCounted> m_state;
};
