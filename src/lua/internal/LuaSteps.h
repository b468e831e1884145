#pragma once

#include "core/Routine.h"
#include "lua/LuaReference.h"

namespace lua {

/// A Lua coroutine as a routine.
class LuaSteps final : public Enumerator, public Reference {
public:
    /// `index` holds a function, or a coroutine.
    static Routine Create(lua_State* L, int index);

    LuaSteps(lua_State* L, int threadIndex) : Reference(L, threadIndex) {}

    bool MoveNext() override;

private:
    void OnEnvironmentClosed() override { MarkDestroyed(); }
};

} // namespace lua
