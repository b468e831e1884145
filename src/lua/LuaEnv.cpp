/*
 * Owns one Lua state and offers it to native code for running chunks, making tables and functions,
 * and registering modules. The calls reach it through `state()`, which throws once it is closed,
 * and run their Lua work inside `Protect`. Values that leave are wrapped as `LuaTable`,
 * `LuaFunction` or `Variant`. `Tick` releases what native code has dropped, and `Dispose` closes
 * the state only when no callbacks are held any more.
 */
#include "lua/LuaEnv.h"

#include "core/Embedded.h"
#include "core/Format.h"
#include "core/Log.h"
#include "lua/Modules.h"
#include "lua/internal/Classes.h"
#include "lua/internal/State.h"
#include "lua/internal/Values.h"

extern "C" int luaopen_socket_core(lua_State* L);

namespace {

int OpenSocket(lua_State* L) {
    // A failed load leaves its message on the stack, which `lua_error` then raises.
    if (!lua::LoadSource(L, *embedded::Find("lua/socket.lua"), "socket.lua"))
        lua_error(L);
    lua_call(L, 0, 1);
    return 1;
}

/// `print` writes to the log.
int Print(lua_State* L) {
    std::string line;
    for (int index = 1, count = lua_gettop(L); index <= count; ++index) {
        size_t length = 0;
        const char* text = luaL_tolstring(L, index, &length);
        line.append(index > 1 ? "\t" : "").append(text, length);
        // Dropping each converted text keeps the stack from growing with the number of arguments.
        lua_pop(L, 1);
    }
    logging::Info(line);
    return 0;
}

void Load(lua_State* L, std::string_view chunk, std::string_view chunkName) {
    if (!lua::LoadSource(L, chunk, std::string(chunkName)))
        throw ScriptError(lua_tostring(L, -1));
}

} // namespace

LuaEnv::LuaEnv() : m_state(New<lua::State>()) {
    state().builtins = {{"CS", &lua::OpenCS}, {"socket.core", &luaopen_socket_core}, {"socket", &OpenSocket}};
    state().Protect([](lua_State* L) {
        luaL_openlibs(L);
        lua::OpenProxies(L);
        lua::InstallSearchers(L);
        // Comes after `luaL_openlibs`, which would otherwise put the standard `print` back.
        lua_register(L, "print", &Print);
        // The last argument also sets a global, so scripts can use `CS` and `uint64` without
        // `require`.
        luaL_requiref(L, "CS", &lua::OpenCS, true);
        luaL_requiref(L, "uint64", &lua::OpenUInt64, true);
    });
}

LuaEnv::~LuaEnv() {
    Close();
}

lua::State& LuaEnv::state() const {
    // Both tests are needed: `Close` empties `m_state`, while `CloseAll` closes the state and
    // leaves the pointer set.
    if (!m_state || !static_cast<lua::State&>(*m_state).IsOpen())
        throw StateError("this LuaEnv has been disposed");
    return static_cast<lua::State&>(*m_state);
}

Ref<LuaTable> LuaEnv::Global() const {
    Ref<LuaTable> globals;
    state().Protect([&](lua_State* L) {
        lua_pushglobaltable(L);
        globals = New<LuaTable>(L, 1);
    });
    return globals;
}

int64_t LuaEnv::memory() const {
    int64_t bytes = 0;
    // Lua reports whole kilobytes and the remaining bytes apart: 3 and 200 make 3 * 1024 + 200 =
    // 3272.
    state().Protect(
        [&](lua_State* L) { bytes = lua_gc(L, LUA_GCCOUNT, 0) * int64_t{1024} + lua_gc(L, LUA_GCCOUNTB, 0); });
    return bytes;
}

Array<Variant> LuaEnv::DoString(std::string_view chunk, std::string_view chunkName) {
    Array<Variant> results;
    state().Protect([&](lua_State* L) {
        Load(L, chunk, chunkName);
        lua_call(L, 0, LUA_MULTRET);
        // The results are whatever the call left from index 1 up, which counts on `Protect`
        // starting with an empty stack. A chunk that returns nothing gives an empty array.
        for (int index = 1; index <= lua_gettop(L); ++index)
            results.Add(lua::ToVariant(L, index));
    });
    return results;
}

// Compiles without running, so a syntax error throws here and a runtime error only when the
// function is called.
Ref<LuaFunction> LuaEnv::LoadString(std::string_view chunk, std::string_view chunkName) {
    Ref<LuaFunction> function;
    state().Protect([&](lua_State* L) {
        Load(L, chunk, chunkName);
        function = New<LuaFunction>(L, 1);
    });
    return function;
}

Ref<LuaTable> LuaEnv::NewTable() {
    Ref<LuaTable> table;
    state().Protect([&](lua_State* L) {
        lua_newtable(L);
        table = New<LuaTable>(L, 1);
    });
    return table;
}

void LuaEnv::AddLoader(const Loader& loader) {
    state().loaders.push_back(loader);
}

void LuaEnv::AddBuiltin(const std::string& name, int (*open)(lua_State*)) {
    // A name that is registered already gets the new opener.
    state().builtins[name] = open;
}

void LuaEnv::Tick() {
    state().ReleaseDropped();
}

void LuaEnv::FullGc() {
    state().Protect([](lua_State* L) { lua_gc(L, LUA_GCCOLLECT, 0); });
}

// Throws and leaves the environment open when callbacks are still held after four rounds. A call
// after a successful one does nothing.
void LuaEnv::Dispose() {
    if (!m_state)
        return;
    // Each round can free a native object that held the last reference to more of the heap.
    int held = state().CountHeldFunctions();
    for (int round = 0; held > 0 && round < 4; ++round) {
        // Collecting comes first, as it can drop native objects; freeing those can drop Lua
        // references, which `Tick` then releases before the new count.
        FullGc();
        lifetime::FreeDeferred();
        Tick();
        held = state().CountHeldFunctions();
    }
    if (held > 0)
        throw StateError(text::Format("cannot dispose a LuaEnv while native code holds {0} of its callbacks", held));
    Close();
}

void LuaEnv::Close() {
    // `m_state` is emptied before the state closes, so a call back into this object meanwhile
    // finds it disposed. The local reference keeps the state alive until then.
    if (const Ref<RefCounted> state = std::exchange(m_state, nullptr))
        static_cast<lua::State&>(*state).Close();
}

void LuaEnv::CloseAll() {
    // Loops over a copy, so a state that leaves the list while closing cannot upset the loop.
    for (const Ref<lua::State>& state : std::vector(lua::State::OpenStates()))
        state->Close();
    lifetime::FreeDeferred();
}
