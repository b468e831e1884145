/*
 * Passes each input to one Lua script that drives the JSON and protobuf modules and asserts what
 * they promise. The script catches the refusals it expects with pcall and checks that they carry a
 * message, so an Error that reaches C++ is a failure and aborts. The environment, the compiled
 * script and the schema are made once and shared by all inputs.
 */
#include <google/protobuf/descriptor.pb.h>

#include <cstdio>
#include <cstdlib>

#include "core/Error.h"
#include "lua/LuaEnv.h"
#include "lua/LuaReference.h"
#include "lua/Modules.h"

namespace {

/// Raises only where a module broke its word: an error that is not a message, or a value that does not read back.
/// The first byte picks `rapidjson.decode`, `pb.load`, `pb.decode` of a rich schema, `pb.slice`, or `pb.unsafe` at an
/// address that it gave out, with a length that may go past its bytes.
constexpr std::string_view kCheck = R"(
local json, pb, slice = require "rapidjson", require "pb", require "pb.slice"
local buffer, unsafe = require "pb.buffer", require "pb.unsafe"
local schema, input = ...
local choice, data = input:byte(1) or 0, input:sub(2)

local function refused(ok, message)
    if not ok then assert(type(message) == "string" and #message > 0, "an error without a message") end
    return not ok
end

if choice % 5 == 0 then
    local value, message = json.decode(data)
    if value == nil and message ~= nil then
        assert(type(message) == "string")
        return
    end
    local options = {sort_keys = true, max_depth = 1100}
    local encoded = json.encode(value, options)
    assert(json.encode(assert(json.decode(encoded)), options) == encoded)
elseif choice % 5 == 1 then
    local old = pb.state(nil)
    local ok, loaded, read = pcall(pb.load, data)
    if not refused(ok, loaded) then
        assert(type(read) == "number")
        for name, _, kind in pb.types() do
            if kind == "message" then refused(pcall(pb.decode, name, "")) end
        end
    end
    pb.state(old)
elseif choice % 5 == 2 then
    if not pb.type("google.protobuf.FileDescriptorSet") then assert(pb.load(schema)) end
    local ok, value = pcall(pb.decode, "google.protobuf.FileDescriptorSet", data)
    if not refused(ok, value) then
        local bytes = pb.encode("google.protobuf.FileDescriptorSet", value)
        assert(pb.encode("google.protobuf.FileDescriptorSet", pb.decode("google.protobuf.FileDescriptorSet", bytes)) == bytes)
    end
elseif choice % 5 == 3 then
    local s = slice.new(data)
    for _ = 1, 64 do
        local ok, value = pcall(s.unpack, s, "v")
        if refused(ok, value) or value == nil then break end
        local kind = value & 7
        if kind == 2 then
            if refused(pcall(s.enter, s)) then break end
            refused(pcall(s.unpack, s, "vsdq"))
            s:leave()
        elseif refused(pcall(s.unpack, s, ({[0] = "v", [1] = "q", [5] = "d"})[kind] or "c", 1)) then
            break
        end
    end
else
    if not pb.type("google.protobuf.FileDescriptorSet") then assert(pb.load(schema)) end
    local variant = choice // 5
    local owner = ({data, buffer.new(data), slice.new(data, 2)})[variant % 3 + 1]
    local address, count = unsafe.touserdata(owner)
    -- A buffer that grows may move its bytes.
    if variant % 3 == 1 and variant >= 24 then owner:pack("c", data) end
    local length = count + variant % 8 - 4
    local ok, value = pcall(unsafe.decode, "google.protobuf.FileDescriptorSet", address, length)
    if not refused(ok, value) then assert(length >= 0 and length <= #owner) end
    ok, value = pcall(unsafe.slice, address, length)
    if not refused(ok, value) then assert(#value == length) end
end
)";

// The schema is the descriptor file's description of itself, wrapped in a set and serialized. Once
// the script has loaded it with pb.load, it can decode the input as a FileDescriptorSet, a type
// with nested and repeated messages.
std::string DescriptorSchema() {
    google::protobuf::FileDescriptorSet set;
    google::protobuf::FileDescriptorProto::descriptor()->file()->CopyTo(set.add_file());
    return set.SerializeAsString();
}

// Members are initialized in the order of their declaration, so env must stay ahead of check,
// which is loaded from it. The constructor's body runs after both; that is early enough for the
// modules, since the script requires them only when it is called.
struct Checker {
    Checker() {
        for (const lua::BuiltinModule& module : lua::kBuiltinModules)
            env->AddBuiltin(module.name, module.open);
    }

    Ref<LuaEnv> env = New<LuaEnv>();
    Ref<LuaFunction> check = env->LoadString(kCheck, "check");
    std::string schema = DescriptorSchema();
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The Lua state outlives an input, so the schema is loaded only when its type is not there
    // yet. The pb.load branch works in a state of its own and puts the old one back.
    static const Checker checker;
    try {
        // The length is passed along, so zero bytes in the input survive. As an example, a first
        // byte of 39 gives 39 % 5 = 4, the unsafe branch, and a variant of 7: the owner is a
        // buffer (7 % 3 = 1) and the length is count + 7 - 4, three bytes too many, which must be
        // refused.
        checker.check->Call(checker.schema, std::string(reinterpret_cast<const char*>(data), size));
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        std::abort();
    }
    return 0;
}
