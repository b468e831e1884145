/*
 * Checks that two Lua environments can share one global set of protobuf types while each keeps its
 * own options, defaults and choice between global and local types. The steps build on one another,
 * since each expectation depends on what was loaded, cleared or selected before it.
 */
#include "lua/LuaEnv.h"
#include "lua/Modules.h"
#include "support/TestSupport.h"

namespace {

// The modules must be registered before the script requires them. The script assigns pb and unsafe
// as globals so that later chunks can use them.
Ref<LuaEnv> WithModules() {
    const Ref<LuaEnv> env = New<LuaEnv>();
    for (const lua::BuiltinModule& module : lua::kBuiltinModules)
        env->AddBuiltin(module.name, module.open);
    env->DoString(R"(pb, unsafe = require "pb", require "pb.unsafe")");
    return env;
}

// The descriptor set of a proto3 file with `message t.M { int32 n = 1; }`, packed field by field.
constexpr std::string_view kSchema = R"(
    local field = pb.pack("vsvvvvvv", 0x0A, "n", 0x18, 1, 0x20, 1, 0x28, 5)
    local message = pb.pack("vsvs", 0x0A, "M", 0x12, field)
    local file = pb.pack("vsvsvsvs", 0x0A, "t.proto", 0x12, "t", 0x22, message, 0x62, "proto3")
    return pb.pack("vs", 0x0A, file)
)";

TEST(PbSharedTypes, EnvironmentsThatUseTheGlobalTypesShareThemAndKeepTheirOwn) {
    const Ref<LuaEnv> first = WithModules();
    const Ref<LuaEnv> second = WithModules();
    first->Global()->Set("schema", first->DoString(kSchema)[0]);
    EXPECT_EQ(first->DoString(R"(
        assert(unsafe.use "global" and pb.load(schema))
        return pb.encode("t.M", {n = 5})
    )")[0],
              "\x08\x05");
    EXPECT_EQ(second->DoString("return pb.type 't.M' == nil")[0], true);
    // Byte 8 is the tag of field 1 as a varint and byte 5 its value, so n is 5.
    EXPECT_EQ(second->DoString("unsafe.use 'global' return pb.decode('t.M', '\\8\\5').n")[0], 5);

    // Each keeps its own options and defaults, and sees the types that the other clears and loads.
    second->DoString("pb.option 'use_default_metatable' pb.defaults('t.M', {n = 9})");
    EXPECT_EQ(first->DoString("return pb.decode('t.M', '').n")[0], 0);
    EXPECT_EQ(second->DoString("return pb.decode('t.M', '').n")[0], 9);
    first->DoString("pb.clear()");
    EXPECT_EQ(second->DoString("return pb.type 't.M' == nil")[0], true);
    first->DoString("pb.load(schema)");
    // The second environment's default of 9 survives the clearing and reloading done by the first.
    EXPECT_EQ(second->DoString("return pb.decode('t.M', '').n")[0], 9);
    // The schema was only ever loaded into the global types, so going back to local ones hides it
    // here, while the first environment still decodes with it.
    EXPECT_EQ(second->DoString("unsafe.use 'local' return pb.type 't.M' == nil")[0], true);
    EXPECT_EQ(first->DoString("return pb.decode('t.M', '\\8\\6').n")[0], 6);
}

} // namespace
