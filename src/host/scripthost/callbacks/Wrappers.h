#pragma once

#include "lua/LuaReference.h"

/// A script registers a function together with its self table. The wrapper that calls `function(self, ...)` is
/// recorded as `self[function]`, so that the pair can be removed later. Each result converts to any `Delegate`, and
/// is empty when the function or the table is absent.
///
/// A wrapper is a Lua closure, so the record alone keeps nothing alive: it is collected with its table.
namespace wrappers {

/// The recorded wrapper, if there is one.
Ref<Callable> Find(const Ref<LuaFunction>& function, const Ref<LuaTable>& self);

/// Records a new wrapper, which equals no earlier one. `before` is called first, with the event's arguments.
Ref<Callable> Create(const Ref<LuaFunction>& function, const Ref<LuaTable>& self,
                     const Ref<Callable>& before = nullptr);

Ref<Callable> FindOrCreate(const Ref<LuaFunction>& function, const Ref<LuaTable>& self,
                           const Ref<Callable>& before = nullptr);

/// Clears the record and gives the wrapper that it held.
Ref<Callable> Take(const Ref<LuaFunction>& function, const Ref<LuaTable>& self);

} // namespace wrappers
