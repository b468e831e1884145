// What a script pays to reach native code, against glue written by hand over the Lua C API.
#include <lua.hpp>

#include <cstring>

#include "bench/Bench.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "host/scripthost/variants/BridgeBhvrUpdate.h"
#include "lua/LuaEnv.h"

namespace {

constexpr int kCalls = 200000;

/// A bare state whose only binding is the glue below, as a hand-written binding would have it.
class RawState {
public:
    RawState() : L(luaL_newstate()) { luaL_openlibs(L); }
    ~RawState() { lua_close(L); }
    RawState(const RawState&) = delete;
    RawState& operator=(const RawState&) = delete;

    /// Compiles `chunk`, which returns a function, and leaves that function in the registry.
    int Load(const char* chunk) {
        if (luaL_dostring(L, chunk) != LUA_OK)
            throw StateError(lua_tostring(L, -1));
        return luaL_ref(L, LUA_REGISTRYINDEX);
    }

    /// Calls the function of `Load` with `n`.
    void Call(int function, lua_Integer n) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, function);
        lua_pushinteger(L, n);
        if (lua_pcall(L, 1, 0, 0) != LUA_OK)
            throw StateError(lua_tostring(L, -1));
    }

    lua_State* const L;
};

Transform* CheckTransform(lua_State* L) {
    return *static_cast<Transform**>(luaL_checkudata(L, 1, "Transform"));
}

int SetLocalPosition(lua_State* L) {
    Transform* transform = CheckTransform(L);
    transform->set_localPosition({static_cast<float>(luaL_checknumber(L, 2)),
                                  static_cast<float>(luaL_checknumber(L, 3)),
                                  static_cast<float>(luaL_checknumber(L, 4))});
    return 0;
}

int GetLocalPosition(lua_State* L) {
    const Vector3 position = CheckTransform(L)->localPosition();
    lua_pushnumber(L, position.x);
    lua_pushnumber(L, position.y);
    lua_pushnumber(L, position.z);
    return 3;
}

void PushTransform(lua_State* L, Transform* transform) {
    *static_cast<Transform**>(lua_newuserdata(L, sizeof(Transform*))) = transform;
    if (luaL_newmetatable(L, "Transform")) {
        const luaL_Reg methods[] = {
            {"SetLocalPosition", SetLocalPosition}, {"GetLocalPosition", GetLocalPosition}, {nullptr, nullptr}};
        luaL_newlib(L, methods);
        lua_setfield(L, -2, "__index");
    }
    lua_setmetatable(L, -2);
}

/// A vector held by value, with fields read and written by name.
int VectorIndex(lua_State* L) {
    const auto* vector = static_cast<Vector3*>(luaL_checkudata(L, 1, "Vector3"));
    const char* key = luaL_checkstring(L, 2);
    if (std::strcmp(key, "x") == 0)
        lua_pushnumber(L, vector->x);
    else if (std::strcmp(key, "y") == 0)
        lua_pushnumber(L, vector->y);
    else if (std::strcmp(key, "z") == 0)
        lua_pushnumber(L, vector->z);
    else
        return luaL_error(L, "no field %s", key);
    return 1;
}

int VectorNewIndex(lua_State* L) {
    auto* vector = static_cast<Vector3*>(luaL_checkudata(L, 1, "Vector3"));
    const char* key = luaL_checkstring(L, 2);
    const auto value = static_cast<float>(luaL_checknumber(L, 3));
    if (std::strcmp(key, "x") == 0)
        vector->x = value;
    else if (std::strcmp(key, "y") == 0)
        vector->y = value;
    else if (std::strcmp(key, "z") == 0)
        vector->z = value;
    else
        return luaL_error(L, "no field %s", key);
    return 0;
}

void PushVector(lua_State* L, Vector3 value) {
    *static_cast<Vector3*>(lua_newuserdata(L, sizeof(Vector3))) = value;
    if (luaL_newmetatable(L, "Vector3")) {
        lua_pushcfunction(L, VectorIndex);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, VectorNewIndex);
        lua_setfield(L, -2, "__newindex");
    }
    lua_setmetatable(L, -2);
}

constexpr const char* kMoveLoop = "local t = ... return function(n) for i = 1, n do t:SetLocalPosition(i, 2, 3) "
                                  "local x, y, z = t:GetLocalPosition() end end";
constexpr const char* kMakeTable =
    "return function() return {count = 0, Update = function(self) self.count = self.count + 1 end} end";
constexpr const char* kFieldLoop = "local v = ... return function(n) for i = 1, n do v.x = v.x + 1 end return v.x end";

} // namespace

BENCH(TransformCalls) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    const Ref<Transform> bound = &New<SceneObject>("bound")->transform();
    const Ref<LuaFunction> work = env->LoadString(kMoveLoop)->Call<Ref<LuaFunction>>(bound);

    RawState raw;
    const Ref<Transform> glued = &New<SceneObject>("glued")->transform();
    PushTransform(raw.L, glued.get());
    lua_setglobal(raw.L, "t");
    lua_pushstring(raw.L, kMoveLoop);
    lua_setglobal(raw.L, "loop");
    const int loop = raw.Load("return load(loop)(t)");

    bench::Compare(
        "trans:SetLocalPosition(x, y, z) and GetLocalPosition from Lua", 1.0, [&] { work->Call(kCalls); },
        [&] { raw.Call(loop, kCalls); });
    bench::Check(bound->localPosition() == Vector3(kCalls, 2, 3), "the bound transform moved");
    bench::Check(glued->localPosition() == Vector3(kCalls, 2, 3), "the glued transform moved");
    bench::Report("allocations of 1,000 transform calls from Lua",
                  static_cast<double>(bench::Allocations([&] { work->Call(1000); })), 0, "");
}

BENCH(FloatFields) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    const Ref<LuaFunction> work = env->LoadString(kFieldLoop)->Call<Ref<LuaFunction>>(Vector3(0, 2, 3));

    RawState raw;
    PushVector(raw.L, {0, 2, 3});
    lua_setglobal(raw.L, "v");
    lua_pushstring(raw.L, kFieldLoop);
    lua_setglobal(raw.L, "loop");
    const int loop = raw.Load("return load(loop)(v)");

    bench::Compare(
        "reading and writing a float field from Lua", 1.1, [&] { work->Call(kCalls); },
        [&] { raw.Call(loop, kCalls); });
    bench::Check(work->Call<float>(0) == 15.0f * kCalls, "the field was written");
}

BENCH(FrameOfLuaComponents) {
    constexpr int kComponents = 1000;
    const Ref<LuaEnv> env = New<LuaEnv>();
    const Ref<LuaFunction> makeTable = env->DoString(kMakeTable)[0].As<Ref<LuaFunction>>();
    std::vector<Ref<LuaTable>> tables;
    for (int i = 0; i < kComponents; ++i) {
        const Ref<SceneObject> object = New<SceneObject>("bridge");
        const Ref<LuaTable> table = makeTable->Call<Ref<LuaTable>>();
        object->AddComponent<BridgeBhvrUpdate>()->Bind(table);
        tables.push_back(table);
    }
    frame::Run(0.02);

    // The floor holds the same tables and functions, made by the same Lua, and calls each table's own function.
    RawState raw;
    const int make = raw.Load(kMakeTable);
    std::vector<std::pair<int, int>> calls;
    for (int i = 0; i < kComponents; ++i) {
        lua_rawgeti(raw.L, LUA_REGISTRYINDEX, make);
        if (lua_pcall(raw.L, 0, 1, 0) != LUA_OK)
            throw StateError(lua_tostring(raw.L, -1));
        lua_getfield(raw.L, -1, "Update");
        const int function = luaL_ref(raw.L, LUA_REGISTRYINDEX);
        calls.emplace_back(function, luaL_ref(raw.L, LUA_REGISTRYINDEX));
    }
    const auto bareLoop = [&] {
        for (const auto& [function, self] : calls) {
            lua_rawgeti(raw.L, LUA_REGISTRYINDEX, function);
            lua_rawgeti(raw.L, LUA_REGISTRYINDEX, self);
            if (lua_pcall(raw.L, 1, 0, 0) != LUA_OK)
                throw StateError(lua_tostring(raw.L, -1));
        }
    };

    constexpr int kFrames = 100;
    const long before = tables[0]->Get<long>("count");
    bench::Compare(
        "a frame of 1,000 components that each call a cached Lua function", 1.5,
        [&] {
            for (int frame = 0; frame < kFrames; ++frame)
                frame::Run(0.02);
        },
        [&] {
            for (int frame = 0; frame < kFrames; ++frame)
                bareLoop();
        });
    bench::Check(tables[kComponents - 1]->Get<long>("count") == tables[0]->Get<long>("count") &&
                     tables[0]->Get<long>("count") - before == 15 * kFrames,
                 "every component updated once a frame");
    bench::Report("allocations of a frame of 1,000 Lua components",
                  static_cast<double>(bench::Allocations([] { frame::Run(0.02); })), 0, "");
}

BENCH(MovingHierarchies) {
    const Ref<SceneObject> lone = New<SceneObject>("lone");
    const Ref<SceneObject> parent = New<SceneObject>("parent");
    Ref<Transform> last = &parent->transform();
    for (int i = 0; i < 1000; ++i) {
        const Ref<SceneObject> child = New<SceneObject>("child");
        // Half a deep chain, half wide, as scenes are.
        child->transform().SetParent(i % 2 == 0 ? last : Ref<Transform>(&parent->transform()));
        if (i % 2 == 0)
            last = &child->transform();
    }
    constexpr int kMoves = 100000;
    const auto move = [](Transform& transform) {
        for (int i = 0; i < kMoves; ++i)
            transform.set_position({static_cast<float>(i), 1, 2});
    };
    bench::Compare(
        "moving an object with 1,000 descendants, repeatedly", 1.5, [&] { move(parent->transform()); },
        [&] { move(lone->transform()); });
    bench::Check(last->position().x == static_cast<float>(kMoves - 1), "the descendants moved with their parent");
}

namespace {

/// Gives the frame some work on every object.
class Spinner : public Behaviour {
protected:
    void Update() override { transform().Rotate({0, 1, 0}); }
};

} // namespace

BENCH(FrameCostPerObject) {
    std::vector<Ref<SceneObject>> objects;
    const auto perObject = [&](size_t count) {
        while (objects.size() < count) {
            objects.push_back(New<SceneObject>("spinner"));
            objects.back()->AddComponent<Spinner>();
        }
        frame::Run(0.02);
        double best = INFINITY;
        for (int round = 0; round < 5; ++round)
            best = std::min(best, bench::Seconds([] {
                                for (int frame = 0; frame < 10; ++frame)
                                    frame::Run(0.02);
                            }));
        return best / static_cast<double>(count);
    };
    const double small = perObject(1000);
    const double large = perObject(100000);
    // Linear growth keeps this near 1; the objects outgrowing the processor's caches account for the rest, where a
    // quadratic cost would give 100.
    bench::Report("a frame's cost per object at 100,000 objects over that at 1,000", large / small, 2.0);
    bench::Check(objects.back()->transform().eulerAngles().y > 0, "the objects turned");
}
