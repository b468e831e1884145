#pragma once

#include "core/Collections.h"
#include "lua/internal/Proxy.h"

/// The metatables of proxies and the tables under `CS`. Each is built when a state first needs it.
namespace lua {

/// `object` is the instance that needs it, or null for a struct.
void PushMetatable(lua_State* L, const TypeInfo& type, const RefCounted* object);

void PushClassTable(lua_State* L, const TypeInfo& type);
/// The type whose class table is at `index`; null for any other value.
const TypeInfo* ClassOfTable(lua_State* L, int index);

/// Pushes a new `CS` table.
int OpenCS(lua_State* L);

/// These add to the metatable on top of the stack.
void AddCollectionMetamethods(lua_State* L, const Collection& sample);
void AddCallableMetamethods(lua_State* L);
/// For a table of another environment.
void AddForeignTableMetamethods(lua_State* L);

/// `CS.Patch`.
int Patch(lua_State* L);

} // namespace lua
