// What a script pays to reach native code, against glue written by hand over the Lua C API.
#include <lua.hpp>

#include <cmath>
#include <cstring>
#include <memory>

#include "bench/Bench.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "host/scripthost/variants/BridgeBhvrUpdate.h"
#include "host/ui/widgets/CenterAAPolygonMesh.h"
#include "lua/LuaEnv.h"

namespace {

// Times calls between Lua and C++ through the engine's binding and sets them beside hand-written
// Lua C API glue doing the same work. Typically a bench gives a value to a loop chunk, gets back a
// function of the turn count, and runs it both in a LuaEnv and in a RawState. The value for the
// raw side has to be on top of its stack first, because LoadLoop takes it from there. Results such
// as positions, sums and counters are compared after timing to show that both sides did the work,
// while Bindings only prints its times. Two benches leave Lua out and time moved hierarchies and a
// frame's cost per object.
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
        // On success the chunk's results stay on the stack, so the chunk has to return exactly one
        // value for the reference below to take the right one.
        if (luaL_dostring(L, chunk) != LUA_OK)
            throw StateError(lua_tostring(L, -1));
        // luaL_ref pops the function and gives an integer key, which leaves the stack as it was
        // before Load and keeps the function from being collected.
        return luaL_ref(L, LUA_REGISTRYINDEX);
    }

    /// Calls the function of `Load` with `n`.
    void Call(int function, lua_Integer n) {
        // The function goes on before its argument, as lua_pcall expects. It pops both and asks
        // for no results, so a value the loop returns is dropped and repeated calls don't grow the
        // stack.
        lua_rawgeti(L, LUA_REGISTRYINDEX, function);
        lua_pushinteger(L, n);
        if (lua_pcall(L, 1, 0, 0) != LUA_OK)
            throw StateError(lua_tostring(L, -1));
    }

    // Open to the benches, which push values and read results on this stack themselves; whatever
    // they push they must also pop or hand to LoadLoop.
    lua_State* const L;
};

/// Glue as it is usually written: each call looks the metatable up by name.
namespace named {

// The userdata holds a pointer to the Transform, not the Transform itself, so the state doesn't
// keep it alive and the C++ side must hold a reference for as long as the loop can run.
Transform* CheckTransform(lua_State* L) {
    return *static_cast<Transform**>(luaL_checkudata(L, 1, "Transform"));
}

int SetLocalPosition(lua_State* L) {
    Transform* transform = CheckTransform(L);
    // Index 1 is the object of the colon call, so the coordinates start at 2. A braced list is
    // evaluated left to right, so the first bad argument is the one reported.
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
    // Only the first call in a state gets a true result and fills the table; later calls get the
    // registered one. Either way the metatable is left on top, ready for lua_setmetatable.
    if (luaL_newmetatable(L, "Transform")) {
        const luaL_Reg methods[] = {
            {"SetLocalPosition", SetLocalPosition}, {"GetLocalPosition", GetLocalPosition}, {nullptr, nullptr}};
        // luaL_newlib is a macro that sizes the table from the array, so `methods` has to be a
        // real array here and not a pointer.
        luaL_newlib(L, methods);
        lua_setfield(L, -2, "__index");
    }
    lua_setmetatable(L, -2);
}

/// A vector held by value, with fields read and written by name.
int VectorIndex(lua_State* L) {
    const auto* vector = static_cast<Vector3*>(luaL_checkudata(L, 1, "Vector3"));
    // Full userdata has no fields of its own, so each `v.x` in the loop comes through this
    // function and pays for the name lookup and the string comparisons.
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

} // namespace named

/// The least glue with the same checks: each function holds its metatable as an upvalue and compares it exactly.
namespace lean {

// Returns the userdata's block if its metatable is the very table in upvalue 1. The calling C
// function must therefore have been registered with that metatable as its first upvalue, as
// NewMetatable and PushVector do; `expected` is only the error text.
template <class T>
T* Check(lua_State* L, int index, const char* expected) {
    void* data = lua_touserdata(L, index);
    // lua_getmetatable pushes nothing when there is no metatable, so the pop belongs inside this
    // branch, where the table was pushed.
    if (data && lua_getmetatable(L, index)) {
        const bool same = lua_rawequal(L, -1, lua_upvalueindex(1));
        lua_pop(L, 1);
        if (same)
            return static_cast<T*>(data);
    }
    // luaL_argerror raises a Lua error and doesn't return, so callers may dereference the result
    // without testing it. The return after it only completes the function for the compiler.
    luaL_argerror(L, index, expected);
    return nullptr;
}

Transform* CheckTransform(lua_State* L) {
    return *Check<Transform*>(L, 1, "Transform expected");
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

/// Leaves a new metatable whose "__index" is a table of `methods`, each with the metatable as its upvalue.
void NewMetatable(lua_State* L, const luaL_Reg* methods) {
    // The stack runs: metatable; metatable, methods; metatable, methods, metatable. luaL_setfuncs
    // then pops the copy into the closures as their upvalue and lua_setfield pops the methods, so
    // the metatable alone remains.
    lua_newtable(L);
    lua_newtable(L);
    lua_pushvalue(L, -2);
    luaL_setfuncs(L, methods, 1);
    lua_setfield(L, -2, "__index");
}

void PushTransform(lua_State* L, Transform* transform) {
    *static_cast<Transform**>(lua_newuserdata(L, sizeof(Transform*))) = transform;
    const luaL_Reg methods[] = {
        {"SetLocalPosition", SetLocalPosition}, {"GetLocalPosition", GetLocalPosition}, {nullptr, nullptr}};
    // Builds a new metatable on every call, unlike the named variant. An object pushed by one call
    // is refused by methods made in another, which is enough here because a state gets a single
    // Transform.
    NewMetatable(L, methods);
    lua_setmetatable(L, -2);
}

/// `__index` as a function that looks the key up in a table of methods, as a binding must have it when the same
/// `__index` also serves properties.
int MethodIndex(lua_State* L) {
    // Argument 1 is the object and 2 the key. lua_rawget replaces the copied key with the method,
    // or with nil for an unknown name, which then becomes the result.
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    return 1;
}

/// `PushTransform` with the methods behind `MethodIndex`.
void PushTransformBehindFunction(lua_State* L, Transform* transform) {
    *static_cast<Transform**>(lua_newuserdata(L, sizeof(Transform*))) = transform;
    const luaL_Reg methods[] = {
        {"SetLocalPosition", SetLocalPosition}, {"GetLocalPosition", GetLocalPosition}, {nullptr, nullptr}};
    lua_newtable(L);
    lua_newtable(L);
    lua_pushvalue(L, -2);
    luaL_setfuncs(L, methods, 1);
    // Two different upvalues are in play: the methods hold the metatable, for Check, while
    // MethodIndex takes the methods table, popped here, to search it.
    lua_pushcclosure(L, MethodIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
}

/// The component that a one-letter key names, or null.
float* Component(lua_State* L, Vector3& vector) {
    size_t length = 0;
    const char* key = lua_tolstring(L, 2, &length);
    // The letters are adjacent in ASCII, so the key gives the index: 'y' - 'x' is 1. The length
    // test keeps out an empty key and longer ones such as "xy", which would otherwise pass on
    // their first letter.
    if (key && length == 1 && key[0] >= 'x' && key[0] <= 'z')
        return &vector[key[0] - 'x'];
    // Raises a Lua error and doesn't return, so the null below never reaches the callers, which
    // dereference at once. The "?" covers a key that is neither string nor number, for which
    // lua_tolstring gives null.
    luaL_error(L, "no field %s", key ? key : "?");
    return nullptr;
}

int VectorIndex(lua_State* L) {
    lua_pushnumber(L, *Component(L, *Check<Vector3>(L, 1, "Vector3 expected")));
    return 1;
}

int VectorNewIndex(lua_State* L) {
    // Checked before the key and the value, so a wrong object is reported first. The reference
    // points into the userdata's own block, so the assignment changes the vector that Lua holds.
    Vector3& vector = *Check<Vector3>(L, 1, "Vector3 expected");
    *Component(L, vector) = static_cast<float>(luaL_checknumber(L, 3));
    return 0;
}

void PushVector(lua_State* L, Vector3 value) {
    *static_cast<Vector3*>(lua_newuserdata(L, sizeof(Vector3))) = value;
    lua_newtable(L);
    const luaL_Reg metamethods[] = {{"__index", VectorIndex}, {"__newindex", VectorNewIndex}, {nullptr, nullptr}};
    // Here the table being filled and the upvalue are the same metatable: luaL_setfuncs pops this
    // copy and writes both metamethods into the one below it.
    lua_pushvalue(L, -1);
    luaL_setfuncs(L, metamethods, 1);
    lua_setmetatable(L, -2);
}

/// The body of `CenterAAPolygonMesh.GetLength`, bound by hand.
int Length(lua_State* L) {
    // Arguments are narrowed to float and the root is taken in float, because StaticCalls compares
    // its sum with the bound operation's by exact equality; working in double would round
    // differently.
    const auto x = static_cast<float>(luaL_checknumber(L, 1));
    const auto y = static_cast<float>(luaL_checknumber(L, 2));
    lua_pushnumber(L, std::sqrt(x * x + y * y));
    return 1;
}

} // namespace lean

// `...` is the chunk's argument, kept as a local that the returned function closes over. After n
// turns the position is (n, 2, 3), whatever it was before, so repeated timing rounds end in the
// same place.
constexpr const char* kMoveLoop = "local t = ... return function(n) for i = 1, n do t:SetLocalPosition(i, 2, 3) "
                                  "local x, y, z = t:GetLocalPosition() end end";
// Running the chunk gives a maker, and each call of the maker gives a fresh table with its own
// `count`, which tells how often that table was updated.
constexpr const char* kMakeTable =
    "return function() return {count = 0, Update = function(self) self.count = self.count + 1 end} end";
// Returns the field after the loop, so a call with 0 turns reads `v.x` without changing it;
// FloatFields relies on this for its check.
constexpr const char* kFieldLoop = "local v = ... return function(n) for i = 1, n do v.x = v.x + 1 end return v.x end";
constexpr const char* kStaticLoop =
    "local f = ... return function(n) local s = 0 for i = 1, n do s = s + f(i, 0.5) end return s end";

/// Runs `chunk`, which returns a function of the loop's length, in `raw` with the value on top of its stack as
/// the chunk's argument, and leaves that function in the registry.
int LoadLoop(RawState& raw, const char* chunk) {
    // Load takes only text, so the value and the chunk travel as globals. Setting them pops the
    // value, and a later LoadLoop in the same state may overwrite them, since the loop already
    // holds the value as a local.
    lua_setglobal(raw.L, "value");
    lua_pushstring(raw.L, chunk);
    lua_setglobal(raw.L, "loop");
    return raw.Load("return load(loop)(value)");
}

} // namespace

BENCH(TransformCalls) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    const Ref<Transform> bound = &New<SceneObject>("bound")->transform();
    const Ref<LuaFunction> work = env->LoadString(kMoveLoop)->Call<Ref<LuaFunction>>(bound);

    RawState raw;
    const Ref<Transform> glued = &New<SceneObject>("glued")->transform();
    // The userdata stores only the pointer; `glued` holds the reference that keeps the Transform
    // alive through the timing.
    lean::PushTransform(raw.L, glued.get());
    const int loop = LoadLoop(raw, kMoveLoop);

    bench::Compare(
        "trans:SetLocalPosition(x, y, z) and GetLocalPosition from Lua", 1.0, [&] { work->Call(kCalls); },
        [&] { raw.Call(loop, kCalls); });
    // The last turn sets x to 200,000, which a float holds exactly, so comparing for equality is
    // sound.
    bench::Check(bound->localPosition() == Vector3(kCalls, 2, 3), "the bound transform moved");
    bench::Check(glued->localPosition() == Vector3(kCalls, 2, 3), "the glued transform moved");
    // Comes after the position checks because its 1,000 turns leave x at 1,000.
    bench::Report("allocations of 1,000 transform calls from Lua",
                  static_cast<double>(bench::Allocations([&] { work->Call(1000); })), 0, "");
}

BENCH(FloatFields) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    const Ref<LuaFunction> work = env->LoadString(kFieldLoop)->Call<Ref<LuaFunction>>(Vector3(0, 2, 3));

    RawState raw;
    lean::PushVector(raw.L, {0, 2, 3});
    const int loop = LoadLoop(raw, kFieldLoop);

    bench::Compare(
        "reading and writing a float field from Lua", 1.1, [&] { work->Call(kCalls); },
        [&] { raw.Call(loop, kCalls); });
    // Unlike the position, the field adds up over the 15 rounds of each side: 15 * 200,000 =
    // 3,000,000. That is below 16,777,216, up to which a float counts in steps of 1 without loss.
    bench::Check(work->Call<float>(0) == 15.0f * kCalls, "the field was written");
    // Done by hand because RawState::Call drops results. Zero turns read the field as the timing
    // left it.
    lua_rawgeti(raw.L, LUA_REGISTRYINDEX, loop);
    lua_pushinteger(raw.L, 0);
    lua_call(raw.L, 1, 1);
    bench::Check(lua_tonumber(raw.L, -1) == 15.0 * kCalls, "the glued field was written");
    lua_pop(raw.L, 1);
}

BENCH(StaticCalls) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    const auto length = env->LoadString("return CS.CenterAAPolygonMesh.GetLength")->Call<Ref<LuaFunction>>();
    const Ref<LuaFunction> work = env->LoadString(kStaticLoop)->Call<Ref<LuaFunction>>(length);

    RawState raw;
    lua_pushcfunction(raw.L, lean::Length);
    const int loop = LoadLoop(raw, kStaticLoop);

    double bound = 0;
    double glued = 0;
    bench::Compare(
        "a static operation called from Lua, CS.T.Op(i, 0.5)", 1.0, [&] { bound = work->Call<double>(kCalls); },
        [&] {
            // lua_call keeps the one result that RawState::Call would drop; the pop afterwards
            // keeps the stack level from round to round.
            lua_rawgeti(raw.L, LUA_REGISTRYINDEX, loop);
            lua_pushinteger(raw.L, kCalls);
            lua_call(raw.L, 1, 1);
            glued = lua_tonumber(raw.L, -1);
            lua_pop(raw.L, 1);
        });
    // Both sides add the same floats in the same order in Lua, so the sums must match to the last
    // bit. The test against 0 rules out two sides that did nothing.
    bench::Check(bound == glued && bound > 0, "both sum the same lengths");
}

/// Each binding on the same Lua loop, so that a change that slows a call shows at once.
BENCH(Bindings) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    struct Row {
        const char* name;
        std::function<void()> run;
    };
    std::vector<Row> rows;
    // Held by pointer because the rows' lambdas capture a reference to their RawState, which must
    // stay put when this vector grows.
    std::vector<std::unique_ptr<RawState>> states;
    // Holds the transforms whose bare pointers sit in glue userdata. `env` is declared before all
    // of these containers and so is destroyed after them.
    std::vector<Ref<RefCounted>> kept;
    const auto glue = [&](const char* name, const char* chunk, const std::function<void(lua_State*)>& push) {
        RawState& raw = *states.emplace_back(std::make_unique<RawState>());
        push(raw.L);
        const int loop = LoadLoop(raw, chunk);
        rows.push_back({name, [&raw, loop] { raw.Call(loop, kCalls); }});
    };
    // Takes a Variant so that one helper serves a Transform, a Vector3 and a Lua function as the
    // loop's argument.
    const auto project = [&](const char* name, const char* chunk, const Variant& value) {
        const Ref<LuaFunction> loop = env->LoadString(chunk)->Call<Ref<LuaFunction>>(value);
        kept.push_back(loop);
        rows.push_back({name, [loop] { loop->Call(kCalls); }});
    };
    const auto transform = [&] {
        const Ref<Transform> transform = &New<SceneObject>("moved")->transform();
        // The local reference ends with this lambda; without the copy in `kept`, the pointer
        // returned would have no owner here.
        kept.push_back(transform);
        return transform.get();
    };

    glue("t:SetLocalPosition(i, 2, 3), t:GetLocalPosition(): glue, metatable by name", kMoveLoop,
         [&](lua_State* L) { named::PushTransform(L, transform()); });
    glue("t:SetLocalPosition(...): lean glue, metatable as an upvalue", kMoveLoop,
         [&](lua_State* L) { lean::PushTransform(L, transform()); });
    glue("t:SetLocalPosition(...): lean glue, methods behind an __index function", kMoveLoop,
         [&](lua_State* L) { lean::PushTransformBehindFunction(L, transform()); });
    project("t:SetLocalPosition(...): host TransformExtension on an engine Transform", kMoveLoop, transform());
    glue("v.x = v.x + 1: glue, metatable by name", kFieldLoop, [](lua_State* L) { named::PushVector(L, {0, 2, 3}); });
    glue("v.x = v.x + 1: lean glue, metatable as an upvalue", kFieldLoop, [](lua_State* L) {
        lean::PushVector(L, {0, 2, 3});
    });
    project("v.x = v.x + 1: engine Vector3", kFieldLoop, Vector3(0, 2, 3));
    glue("s = s + f(i, 0.5): lean glue", kStaticLoop, [](lua_State* L) { lua_pushcfunction(L, lean::Length); });
    const Ref<LuaFunction> length =
        env->LoadString("return CS.CenterAAPolygonMesh.GetLength")->Call<Ref<LuaFunction>>();
    project("s = s + f(i, 0.5): host CenterAAPolygonMesh.GetLength", kStaticLoop, length);

    // In turns, so that a change in the machine's load touches every row alike.
    std::vector<double> best(rows.size(), INFINITY);
    for (int round = 0; round < 15; ++round) {
        for (size_t index = 0; index < rows.size(); ++index)
            best[index] = std::min(best[index], bench::Seconds(rows[index].run));
    }
    // Seconds for a whole run become nanoseconds for a turn: 0.02 s * 1e9 / 200,000 is 100 ns. A
    // turn of the move loop makes two native calls, and one of the field loop a read and a write.
    for (size_t index = 0; index < rows.size(); ++index)
        bench::Show(rows[index].name, best[index] * 1e9 / kCalls, "ns a loop");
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
    // Run before timing; `before` below subtracts whatever this frame added to the counters.
    frame::Run(0.02);

    // The floor holds the same tables and functions, made by the same Lua, and calls each table's own function.
    // Like the engine it passes by a component that is not enabled, and gives an error its traceback, for which one
    // message handler serves the whole frame.
    struct Call {
        int function;
        int self;
        bool enabled;
    };
    RawState raw;
    const int make = raw.Load(kMakeTable);
    std::vector<Call> calls;
    for (int i = 0; i < kComponents; ++i) {
        lua_rawgeti(raw.L, LUA_REGISTRYINDEX, make);
        if (lua_pcall(raw.L, 0, 1, 0) != LUA_OK)
            throw StateError(lua_tostring(raw.L, -1));
        // Leaves the table with its Update above it. luaL_ref takes the top value, so the function
        // has to be stored first and the table second, after which the stack is empty again.
        lua_getfield(raw.L, -1, "Update");
        const int function = luaL_ref(raw.L, LUA_REGISTRYINDEX);
        calls.push_back({function, luaL_ref(raw.L, LUA_REGISTRYINDEX), true});
    }
    const auto bareLoop = [&] {
        // lua_pcall below names its handler by stack index 1, so this has to land on an empty
        // stack. The setup leaves it empty, and the pop after the loop restores that for the next
        // frame.
        lua_pushcfunction(raw.L, [](lua_State* L) {
            luaL_traceback(L, L, lua_tostring(L, 1), 1);
            return 1;
        });
        for (const auto& [function, self, enabled] : calls) {
            if (!enabled)
                continue;
            lua_rawgeti(raw.L, LUA_REGISTRYINDEX, function);
            lua_rawgeti(raw.L, LUA_REGISTRYINDEX, self);
            if (lua_pcall(raw.L, 1, 0, 1) != LUA_OK)
                throw StateError(lua_tostring(raw.L, -1));
        }
        lua_pop(raw.L, 1);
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
    const auto floorCount = [&](size_t index) {
        lua_rawgeti(raw.L, LUA_REGISTRYINDEX, calls[index].self);
        lua_getfield(raw.L, -1, "count");
        const long count = static_cast<long>(lua_tointeger(raw.L, -1));
        lua_pop(raw.L, 2);
        return count;
    };
    // Each side runs 15 rounds of 100 frames, so a counter must have gained 1,500. The first and
    // last tables are read as samples, and the allocation report comes later because it runs
    // another frame.
    bench::Check(tables[kComponents - 1]->Get<long>("count") == tables[0]->Get<long>("count") &&
                     tables[0]->Get<long>("count") - before == floorCount(0) && floorCount(0) == 15 * kFrames &&
                     floorCount(kComponents - 1) == floorCount(0),
                 "every component updated once a frame, as each table of the floor");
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
    // Reads the far end of the chain, so the move must have come down through all 500 links.
    // 99,999 is exact in a float.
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
    // `objects` is kept between calls and only grows, so the small count has to be measured first;
    // the second call adds 99,000 to the 1,000 already there.
    const auto perObject = [&](size_t count) {
        while (objects.size() < count) {
            objects.push_back(New<SceneObject>("spinner"));
            objects.back()->AddComponent<Spinner>();
        }
        // An untimed frame, so that work done once for newly added objects stays out of the
        // measurement.
        frame::Run(0.02);
        double best = INFINITY;
        for (int round = 0; round < 5; ++round)
            best = std::min(best, bench::Seconds([] {
                                for (int frame = 0; frame < 10; ++frame)
                                    frame::Run(0.02);
                            }));
        // This is the time of ten frames, not one, but the factor cancels in the ratio of large to
        // small.
        return best / static_cast<double>(count);
    };
    const double small = perObject(1000);
    const double large = perObject(100000);
    // Linear growth keeps this near 1; the objects outgrowing the processor's caches account for the rest, where a
    // quadratic cost would give 100.
    bench::Report("a frame's cost per object at 100,000 objects over that at 1,000", large / small, 2.0);
    bench::Check(objects.back()->transform().eulerAngles().y > 0, "the objects turned");
}

namespace {

/// A native operation that a script has replaced, as a careful hand would write it: the arguments checked, the
/// replacement (the upvalue) called, its result checked.
int CallReplacement(lua_State* L) {
    const auto x = static_cast<float>(luaL_checknumber(L, 1));
    const auto y = static_cast<float>(luaL_checknumber(L, 2));
    // The function is pushed before its arguments, as lua_pcall needs. A failed call leaves the
    // error value on top, and lua_error passes it on unchanged.
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushnumber(L, x);
    lua_pushnumber(L, y);
    if (lua_pcall(L, 2, 1, 0) != LUA_OK)
        return lua_error(L);
    // Tells a failed conversion from a real 0, since lua_tonumberx gives 0 for both. A string that
    // reads as a number is accepted.
    int isNumber = 0;
    const auto result = static_cast<float>(lua_tonumberx(L, -1, &isNumber));
    if (!isNumber)
        return luaL_error(L, "a number expected");
    lua_pushnumber(L, result);
    return 1;
}

/// Calls the function of `RawState::Load` with (x, 0.5) for each x below `count`, and sums its results as floats.
double CallBare(RawState& raw, int function, int count) {
    double sum = 0;
    for (int x = 0; x < count; ++x) {
        lua_rawgeti(raw.L, LUA_REGISTRYINDEX, function);
        lua_pushnumber(raw.L, static_cast<float>(x));
        lua_pushnumber(raw.L, 0.5f);
        if (lua_pcall(raw.L, 2, 1, 0) != LUA_OK)
            throw StateError(lua_tostring(raw.L, -1));
        // Narrowed to float before adding, as CallPatched gets floats, so the two sums can be
        // compared exactly.
        sum += static_cast<float>(lua_tonumber(raw.L, -1));
        lua_pop(raw.L, 1);
    }
    return sum;
}

double CallPatched(int count) {
    double sum = 0;
    for (int x = 0; x < count; ++x)
        sum += CenterAAPolygonMesh::GetLength(static_cast<float>(x), 0.5f);
    return sum;
}

constexpr const char* kReturnAtOnce = "return function(x, y) return x end";

} // namespace

BENCH(PatchedCalls) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    // The chunk returns a function, so it is wrapped in a function and called on the spot: the
    // third argument is then the replacement itself, from the same text that the raw state loads.
    env->DoString(std::string("CS.Patch(CS.CenterAAPolygonMesh, 'GetLength', (function() ") + kReturnAtOnce +
                  " end)())");
    RawState raw;
    const int function = raw.Load(kReturnAtOnce);
    double patched = 0;
    double bare = 0;
    bench::Compare(
        "a patched operation called from C++, into a Lua function that returns at once", 1.3,
        [&] { patched += CallPatched(kCalls); }, [&] { bare += CallBare(raw, function, kCalls); });
    // The sums pile up over the rounds, so equality also needs both sides to have run equally
    // often. One round adds 0 to 199,999, which is 19,999,900,000 and exact in a double.
    bench::Check(patched == bare && patched > 0, "both sum the same results");
    bench::Report("allocations of 1,000 patched calls from C++",
                  static_cast<double>(bench::Allocations([] { CallPatched(1000); })), 0, "");

    const auto length = env->LoadString("return CS.CenterAAPolygonMesh.GetLength")->Call<Ref<LuaFunction>>();
    const Ref<LuaFunction> work = env->LoadString(kStaticLoop)->Call<Ref<LuaFunction>>(length);
    lua_rawgeti(raw.L, LUA_REGISTRYINDEX, function);
    // Pops the Lua function into the closure's upvalue, where CallReplacement looks for it, and
    // leaves the closure on top for LoadLoop.
    lua_pushcclosure(raw.L, &CallReplacement, 1);
    const int loop = LoadLoop(raw, kStaticLoop);
    // Clears the sums from the C++ half, as the loop called from Lua counts from 1 and not from 0.
    patched = bare = 0;
    bench::Compare(
        "the same called from Lua, against glue that calls the function", 1.3,
        [&] { patched += work->Call<double>(kCalls); },
        [&] {
            lua_rawgeti(raw.L, LUA_REGISTRYINDEX, loop);
            lua_pushinteger(raw.L, kCalls);
            lua_call(raw.L, 1, 1);
            bare += lua_tonumber(raw.L, -1);
            lua_pop(raw.L, 1);
        });
    bench::Check(patched == bare && patched > 0, "both sum the same results from Lua");
    bench::Report("allocations of 1,000 patched calls from Lua",
                  static_cast<double>(bench::Allocations([&] { work->Call<double>(1000); })), 0, "");
}

BENCH(PatchedBuiltinCalls) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    // `builtin` is declared in a statement of its own because a Lua local isn't in scope within
    // its own initializer; otherwise the replacement would look for a global of that name.
    env->DoString("local builtin builtin = CS.Patch(CS.CenterAAPolygonMesh, 'GetLength', "
                  "function(x, y) return builtin(x, y) end)");
    RawState raw;
    lua_pushcfunction(raw.L, lean::Length);
    lua_setglobal(raw.L, "length");
    // Copies the global into a local so that the timed function reaches `length` as an upvalue,
    // just as the patched one reaches `builtin`.
    const int function = raw.Load("local length = length return function(x, y) return length(x, y) end");
    double patched = 0;
    double bare = 0;
    bench::Compare(
        "a patched operation that calls its builtin, from C++", 1.3, [&] { patched += CallPatched(kCalls); },
        [&] { bare += CallBare(raw, function, kCalls); });
    bench::Check(patched == bare && patched > 0, "both sum the same lengths");
    bench::Report("allocations of 1,000 patched calls of the builtin",
                  static_cast<double>(bench::Allocations([] { CallPatched(1000); })), 0, "");
}
