#pragma once

struct lua_State;

/// The native modules, each as a function that pushes its table. docs/lua-modules.md describes them.
namespace lua {

/// "pb" with its parts, and "rapidjson", for `LuaEnv::AddBuiltin`.
int OpenPb(lua_State* L);
int OpenPbBuffer(lua_State* L);
int OpenPbSlice(lua_State* L);
int OpenPbConv(lua_State* L);
int OpenPbIo(lua_State* L);
int OpenPbUnsafe(lua_State* L);
int OpenRapidJson(lua_State* L);

struct BuiltinModule {
    const char* name;
    int (*open)(lua_State* L);
};

/// Every module above by the name that `require` takes.
inline constexpr BuiltinModule kBuiltinModules[] = {
    {"pb", &OpenPb},      {"pb.buffer", &OpenPbBuffer}, {"pb.slice", &OpenPbSlice},    {"pb.conv", &OpenPbConv},
    {"pb.io", &OpenPbIo}, {"pb.unsafe", &OpenPbUnsafe}, {"rapidjson", &OpenRapidJson},
};

/// The global `uint64` of every environment.
int OpenUInt64(lua_State* L);

} // namespace lua
