/*
 * Runs one chunk in a throwaway Lua state and brings back what it found as plain strings and
 * flags. One `Budget` is shared by the allocator, which counts bytes, and the count hook, which
 * counts instructions. The work happens in `RunEdit` under `lua_pcall`, so that a failure in
 * loading, running or going over a limit comes back to `EditDataTable` and leaves it as
 * `ScriptError`.
 */
#include "lua/DataSandbox.h"

#include <lua.hpp>
#include <memory>

#include "core/Error.h"

namespace lua {

namespace {

// The granularity of the instruction limit: with a limit of 1,000,000 the hook passes its 1000th
// call and stops the chunk at the 1001st.
constexpr int kHookEvery = 1000;

struct Budget {
    SandboxLimits limits;
    size_t used = 0;
    int64_t executed = 0;
};

void* Allocate(void* context, void* block, size_t oldSize, size_t newSize) {
    Budget& budget = *static_cast<Budget*>(context);
    // For a new block Lua passes a kind of object in `oldSize`, not a size, so it must not be
    // counted.
    const size_t before = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        budget.used -= before;
        return nullptr;
    }
    // Only growth is refused; Lua expects shrinking to succeed. With 100 bytes used, growing a
    // block from 40 to 60 is weighed as 100 - 40 + 60 = 120. A refusal leaves the old block valid.
    if (newSize > before && budget.used - before + newSize > budget.limits.memoryBytes)
        return nullptr;
    void* const grown = std::realloc(block, newSize);
    if (grown)
        budget.used = budget.used - before + newSize;
    return grown;
}

void CountInstructions(lua_State* L, lua_Debug*) {
    void* context = nullptr;
    lua_getallocf(L, &context);
    Budget& budget = *static_cast<Budget*>(context);
    budget.executed += kHookEvery;
    if (budget.executed > budget.limits.instructions)
        luaL_error(L, "the data chunk ran for more than %d instructions", static_cast<int>(budget.limits.instructions));
}

// `luaL_tolstring` pushes a new string and leaves the value itself unconverted; the copy is made
// before the pop, while Lua still holds the text.
std::string TextForm(lua_State* L, int index) {
    size_t length = 0;
    const char* const text = luaL_tolstring(L, index, &length);
    std::string form(text, length);
    lua_pop(L, 1);
    return form;
}

struct Edit {
    std::string_view chunk;
    std::string_view entry;
    std::string_view field;
    std::string_view text;
    DataTableEdit result;
};

int RunEdit(lua_State* L) {
    Edit& edit = *static_cast<Edit*>(lua_touserdata(L, 1));
    // Clears the argument so that the chunk's result lands at index 1, and the entry after it at
    // index 2.
    lua_settop(L, 0);
    if (luaL_loadbufferx(L, edit.chunk.data(), edit.chunk.size(), "=data", "t") != LUA_OK)
        return lua_error(L);
    lua_call(L, 0, 1);
    if (!lua_istable(L, 1))
        return 0;
    edit.result.returnedTable = true;
    lua_pushlstring(L, edit.entry.data(), edit.entry.size());
    if (lua_rawget(L, 1) == LUA_TTABLE) {
        edit.result.hadEntry = true;
        lua_pushlstring(L, edit.field.data(), edit.field.size());
        lua_rawget(L, 2);
        // The field has to be read before the entry is overwritten below.
        edit.result.entryField = TextForm(L, -1);
        lua_pop(L, 1);
        lua_pushlstring(L, edit.entry.data(), edit.entry.size());
        lua_pushlstring(L, edit.text.data(), edit.text.size());
        lua_rawset(L, 1);
    }
    edit.result.rendered = TextForm(L, 1);
    return 0;
}

} // namespace

DataTableEdit EditDataTable(std::string_view chunk, std::string_view entry, std::string_view field,
                            std::string_view text, const SandboxLimits& limits) {
    // Declared before the state so that it outlives it: `lua_close` still frees through
    // `Allocate`.
    Budget budget{limits};
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(lua_newstate(&Allocate, &budget), &lua_close);
    if (!state)
        throw ScriptError("no Lua state could be made for the data chunk");
    lua_State* const L = state.get();
    lua_sethook(L, &CountInstructions, LUA_MASKCOUNT, kHookEvery);
    Edit edit{chunk, entry, field, text, {}};
    lua_pushcfunction(L, &RunEdit);
    lua_pushlightuserdata(L, &edit);
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
        // Copied into a string of its own, as the state that owns the text closes when the
        // exception leaves.
        const std::string message = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "the data chunk failed";
        throw ScriptError(message);
    }
    return edit.result;
}

} // namespace lua
