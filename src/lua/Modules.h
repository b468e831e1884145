#pragma once

struct lua_State;

/// The native modules, each as a function that pushes its table. docs/lua-modules.md describes them.
namespace lua {

/// "pb" and "rapidjson", for `LuaEnv::AddBuiltin`.
int OpenPb(lua_State* L);
int OpenRapidJson(lua_State* L);

/// The global `uint64` of every environment.
int OpenUInt64(lua_State* L);

} // namespace lua
