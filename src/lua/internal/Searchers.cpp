/*
 * Extends `require` with builtin libraries, the environment's own loaders, resources and the
 * application package. `InstallSearchers` arranges one searcher for each around the standard ones.
 * A searcher returns the loaded function, or a string saying where it looked, which `require`
 * gathers into its error.
 */
#include "core/Format.h"
#include "lua/internal/Dispatch.h"
#include "lua/internal/State.h"

namespace lua {
namespace {

int SearchBuiltins(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    const auto& builtins = State::Of(L).builtins;
    if (const auto found = builtins.find(name); found != builtins.end())
        lua_pushcfunction(L, found->second);
    else
        lua_pushfstring(L, "\n\tno such builtin lib '%s'", name);
    return 1;
}

/// `loaders` is a copy, since a loader may add another.
int Search(lua_State* L, const std::vector<LuaEnv::Loader>& loaders, const char* origin, const char* place) {
    const std::string name = luaL_checkstring(L, 1);
    for (const LuaEnv::Loader& loader : loaders) {
        std::optional<Bytes> source;
        Guard(L, "require", [&] {
            source = loader(name);
            return 0;
        });
        // A loader without a result passes the name on to the next; an empty text counts as found
        // and loads as an empty chunk.
        if (!source)
            continue;
        // A module that is found but does not compile raises an error, so later places are not
        // tried.
        if (!LoadSource(L, AsText(*source), name + ".lua"))
            luaL_error(L, "error loading module %s from %s, %s", name.c_str(), origin, lua_tostring(L, -1));
        return 1;
    }
    lua_pushfstring(L, "\n\tno such file '%s' in %s!", name.c_str(), place);
    return 1;
}

int SearchCustomLoaders(lua_State* L) {
    return Search(L, std::vector(State::Of(L).loaders), "CustomLoader", "CustomLoaders");
}

int SearchResources(lua_State* L) {
    return Search(L, {LuaEnv::resourceLoader}, "resources", "resources");
}

int SearchPackage(lua_State* L) {
    return Search(L, {LuaEnv::packageLoader}, "the application package", "the application package");
}

} // namespace

void InstallSearchers(lua_State* L) {
    constexpr lua_CFunction kAfterPreload[] = {&SearchBuiltins, &SearchCustomLoaders, &SearchResources};
    constexpr int kAdded = std::size(kAfterPreload);
    lua_getglobal(L, LUA_LOADLIBNAME);
    lua_getfield(L, -1, "searchers");
    const int standard = static_cast<int>(lua_rawlen(L, -1));
    // Runs downwards because source and target overlap. With four standard searchers, 4 moves to
    // 7, 3 to 6 and 2 to 5, which frees 2 to 4.
    for (int index = standard; index > 1; --index) {
        lua_rawgeti(L, -1, index);
        lua_rawseti(L, -2, index + kAdded);
    }
    for (int index = 0; index < kAdded; ++index) {
        lua_pushcfunction(L, kAfterPreload[index]);
        lua_rawseti(L, -2, index + 2);
    }
    // Goes behind the moved ones, at 4 + 3 + 1 = 8 in that example, and so is asked last.
    lua_pushcfunction(L, &SearchPackage);
    lua_rawseti(L, -2, standard + kAdded + 1);
    lua_pop(L, 2);
}

} // namespace lua
