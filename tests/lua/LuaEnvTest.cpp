/*
 * Exercises a Lua environment from C++: module lookup, script errors, disposal, garbage
 * collection, and the passing of tables, delegates and collections across the border. Each test
 * builds an environment of its own, so globals and loaders set in one do not reach another.
 * Scripts run through DoString, whose results are read by index, and a failing script reaches C++
 * as an exception.
 */
#include "lua/LuaEnv.h"

#include <thread>

#include "support/TestSupport.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(LuaEnv, SearchesPreloadedAndBuiltInModulesBeforeLoaders) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    // An empty optional means that the module is not found. Any other name yields source, which
    // may still fail to compile (broken) or to run (raises).
    env->AddLoader([](const std::string& name) -> std::optional<Bytes> {
        if (name == "absent")
            return std::nullopt;
        return ToBytes(name == "broken" ? "return +" : name == "raises" ? "error('no')" : "return 'loader'");
    });
    env->DoString("package.preload.early = function() return 'preload' end");
    // The loader would answer 'early' and 'socket' too, with the string 'loader', so 'preload' and
    // 'function' show that it was not asked first for them.
    EXPECT_EQ(env->DoString("return require 'early' .. require 'other' .. type(require 'socket'.bind)")[0],
              "preloadloaderfunction");

    // The last entry is the signature of precompiled Lua code, which must be refused as a script.
    const std::pair<const char*, const char*> failures[] = {
        {"require 'absent'", "\n\tno such file 'absent' in CustomLoaders!"},
        {"require 'broken'", "error loading module broken from CustomLoader, broken.lua:1:"},
        {"require 'raises'", "raises.lua:1: no\nstack traceback:"},
        {"\x1bLua", "binary chunk"},
    };
    for (const auto& failure : failures)
        EXPECT_THAT([&] { env->DoString(failure.first); }, ThrowsMessage<ScriptError>(HasSubstr(failure.second)));
}

TEST(LuaEnv, DisposalWaitsForCallbacksAndLeavesHusks) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    const Ref<LuaTable> table = env->NewTable();
    Action callback = env->LoadString("return");
    // The live delegate blocks disposal, and the refusal leaves the environment working, so the
    // callback can still run.
    EXPECT_THAT([&] { env->Dispose(); }, ThrowsMessage<StateError>(HasSubstr("LuaEnv")));
    callback();

    callback = nullptr;
    env->Dispose();
    // The reference still holds an object, but it tests false once its environment is gone, and
    // using that object throws.
    EXPECT_FALSE(table);
    EXPECT_THROW(table.get()->Set("key", 1), StateError);
    EXPECT_THROW(env->DoString(""), StateError);
}

TEST(LuaEnv, ACallbackThatOutlivesItsEnvironmentIsSkipped) {
    // The temporary environment is gone by the end of this statement, so the call below yields 0
    // and not the script's 1.
    const Delegate<int()> callback = New<LuaEnv>()->LoadString("return 1");
    EXPECT_FALSE(callback);
    EXPECT_EQ(callback(), 0);
}

TEST(LuaEnv, AMethodCallsItsFunctionWithItsTableUntilTheEnvironmentCloses) {
    LuaMethod orphan;
    {
        const Ref<LuaEnv> env = New<LuaEnv>();
        const char* const source = "return {count = 0, Fail = function() error('no') end,"
                                   " Bump = function(self) self.count = self.count + 1 end}";
        const Ref<LuaTable> self = env->DoString(source)[0].As<Ref<LuaTable>>();
        // Bump receives the table as its self argument, so two calls without arguments take count
        // from 0 to 2.
        const LuaMethod bump(self->GetFunction("Bump"), self);
        bump.Call();
        bump.Call();
        EXPECT_EQ(self->Get<int>("count"), 2);
        EXPECT_THAT([&] { LuaMethod(self->GetFunction("Fail"), self).Call(); },
                    ThrowsMessage<ScriptError>(HasSubstr(":1: no\nstack traceback:")));
        EXPECT_FALSE(LuaMethod(self->GetFunction("Absent"), self));
        LuaMethod(self->GetFunction("Absent"), self).Call();
        // Fail raises an error whenever it runs, so the quiet call after the scope shows that the
        // function is skipped.
        orphan = LuaMethod(self->GetFunction("Fail"), self);
    }
    EXPECT_FALSE(orphan);
    orphan.Call();
}

TEST(LuaEnv, AScriptMayDisposeItsOwnEnvironment) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    env->Global()->Set("env", env);
    // The script goes on after disposing its environment and still returns a string, so the Lua
    // state has to last until the running call ends.
    EXPECT_EQ(env->DoString("env:Dispose() return ('x'):rep(3)")[0], "xxx");
    EXPECT_THROW(env->Tick(), StateError);
}

TEST(LuaEnv, AReferenceDroppedOnAnotherThreadIsReleasedByTheTick) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    Variant table = env->DoString("return setmetatable({}, {__gc = function() collected = true end})")[0];
    std::thread([&] { table = {}; }).join();
    // Lua still holds the reference dropped by the other thread, so this collection must leave the
    // table alone. Only after the tick releases it can the second collection run the finaliser,
    // which sets the global.
    env->FullGc();
    EXPECT_FALSE(env->Global()->ContainsKey("collected"));
    env->Tick();
    env->FullGc();
    EXPECT_TRUE(env->Global()->ContainsKey("collected"));
}

TEST(LuaEnv, MistakesInMetamethodsAndResultsAreErrors) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    const auto table = env->DoString("return setmetatable({}, {__index = function() error('index') end})")[0];
    EXPECT_THROW(table.As<LuaTable>().Get("key"), ScriptError);
    EXPECT_THAT([&] { env->NewTable()->Get<float>("key"); },
                ThrowsMessage<CastError>(HasSubstr("can not assign nil to ")));
    EXPECT_THROW(env->LoadString("return {}")->Call<int>(), CastError);

    // With the collector stopped, the finaliser cannot run inside DoString, so its error comes out
    // of FullGc.
    env->DoString("collectgarbage('stop') setmetatable({}, {__gc = function() error('finaliser') end})");
    EXPECT_THROW(env->FullGc(), ScriptError);
}

TEST(LuaEnv, ANativeDelegateConvertsItsArguments) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    // The list is indexed from 0 in C++: {1, 20} and 3 give 20 + 3 = 23, while {1} has no element
    // 1, and that C++ exception comes back through Lua as a ScriptError.
    env->Global()->Set("sum", Delegate<int(List<int>, int)>([](const List<int>& list, int n) { return list[1] + n; }));
    EXPECT_EQ(env->DoString("return sum({1, 20}, 3)")[0], 23);
    EXPECT_THAT([&] { env->DoString("sum({1}, 3)"); }, ThrowsMessage<ScriptError>(HasSubstr("out of range")));
}

TEST(LuaEnv, CollectionsAreSharedAndChecked) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    const List<std::string> list = {"a"};
    const Map<std::string, int> map = {{"z", 1}, {"a", 2}};
    const Array2D<bool> grid(2, 3);
    env->Global()->Set("all", List<Variant>{list, map, grid, Array<int>{1}, HashSet<int>{4}});
    // Lua indexes these lists from 0 as well. The loop appends z1, a2 and m3 in insertion order,
    // after which "a" is removed. Each function in the last table must fail: among them are a grid
    // row of 2 where only 0 and 1 exist, a second "z" key, and 0.5 for an int value.
    env->DoString(R"(
        local list, map, grid, array, set = all[0], all[1], all[2], all[3], all[4]
        assert(list == all[0] and #list == 1 and list.Count == 1)
        map.m = 3
        for key, value in pairs(map) do list:Add(key .. value) end
        assert(list:Remove("a") and not list:Contains("a") and map.missing == nil)
        grid:Set(1, 2, true)
        assert(grid:GetLength(1) == 3 and set:Contains(4) and set:Add(5) and not set:Add(5))
        for _, mistake in ipairs {
            function() return list[3] end, function() list[-1] = "" end, function() list:Add({}) end,
            function() return list.Nothing end, function() grid:Get(2, 0) end, function() array:Add(1) end,
            function() list.Add(array, 1) end, function() map:Add("z", 1) end, function() map.z = 0.5 end,
        } do assert(not pcall(mistake)) end)");
    // The script's changes show in the C++ objects themselves, so they were shared with Lua and
    // not copied.
    EXPECT_THAT(list.items(), testing::ElementsAre("z1", "a2", "m3"));
    EXPECT_TRUE(grid(1, 2));
}

} // namespace
