/*
 * Runs a Lua coroutine step by step as an `Enumerator`. Each `MoveNext` resumes it once and puts
 * the first value it yields or returns into `current`; the result is true only after a yield, so a
 * returned value comes with false.
 */
#include "lua/internal/LuaSteps.h"

#include "lua/internal/State.h"
#include "lua/internal/Values.h"

namespace lua {

Routine LuaSteps::Create(lua_State* L, int index) {
    if (lua_isthread(L, index))
        return Routine(New<LuaSteps>(L, index));
    index = lua_absindex(L, index);
    luaL_checkstack(L, 2, nullptr);
    lua_State* thread = lua_newthread(L);
    // A fresh thread needs its function on its own stack, where the first `lua_resume` expects it.
    lua_pushvalue(L, index);
    lua_xmove(L, thread, 1);
    // The reference is taken before the pop, as until then the stack alone keeps the thread from
    // being collected.
    Routine routine(New<LuaSteps>(L, -1));
    lua_pop(L, 1);
    return routine;
}

bool LuaSteps::MoveNext() {
    // The resumed script may drop the last other reference to this object.
    const Ref<Enumerator> keep = this;
    bool yielded = false;
    current = {};
    OpenState().Protect([&](lua_State* L) {
        TryPush(L);
        lua_State* thread = lua_tothread(L, 1);
        // `LUA_OK` covers three states: running, when there is an active frame; not started, when
        // the function is on the stack; and finished, when the stack is empty. A finished or
        // failed coroutine just ends the routine again.
        if (lua_status(thread) != LUA_YIELD) {
            lua_Debug frame;
            if (lua_status(thread) == LUA_OK && lua_getstack(thread, 0, &frame))
                throw StateError("a routine cannot resume itself");
            if (lua_status(thread) != LUA_OK || lua_gettop(thread) == 0)
                return;
        }
        const int status = lua_resume(thread, L, 0);
        if (status != LUA_OK && status != LUA_YIELD) {
            lua_xmove(thread, L, 1);
            // A failed coroutine keeps its frames, so the traceback shows where the error arose
            // and not where it was resumed.
            luaL_traceback(L, thread, luaL_tolstring(L, -1, nullptr), 0);
            throw ScriptError(lua_tostring(L, -1));
        }
        yielded = status == LUA_YIELD;
        // Cuts the results to one, or fills in nil if there are none. Moving that one out leaves
        // the thread empty, by which the next call recognises a finished coroutine.
        lua_settop(thread, 1);
        lua_xmove(thread, L, 1);
        current = ToVariant(L, -1);
    });
    return yielded;
}

} // namespace lua
