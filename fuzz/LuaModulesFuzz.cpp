#include <cstdio>
#include <cstdlib>

#include "core/Error.h"
#include "lua/LuaEnv.h"
#include "lua/LuaReference.h"
#include "lua/Modules.h"

namespace {

/// Raises only where a module broke its word: an error that is not a message, or a value that does not read back.
constexpr std::string_view kCheck = R"(
local json, text = require "rapidjson", ...
do
    local value, message = json.decode(text)
    if value == nil and message ~= nil then
        assert(type(message) == "string")
        return
    end
    local options = {sort_keys = true, max_depth = 1100}
    local encoded = json.encode(value, options)
    assert(json.encode(assert(json.decode(encoded)), options) == encoded)
end)";

struct Checker {
    Checker() { env->AddBuiltin("rapidjson", lua::OpenRapidJson); }

    Ref<LuaEnv> env = New<LuaEnv>();
    Ref<LuaFunction> check = env->LoadString(kCheck, "check");
};

} // namespace

/// The input is the text that `rapidjson.decode` reads.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Checker checker;
    try {
        checker.check->Call(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        std::abort();
    }
    return 0;
}
