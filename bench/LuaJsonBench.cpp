// The "rapidjson" module against the JSON library's own reader and writer on the same text.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fmt/format.h>

#include "bench/Bench.h"
#include "lua/LuaEnv.h"
#include "lua/LuaReference.h"
#include "lua/Modules.h"

namespace {

/// About a megabyte of records of every kind of value.
std::string Document() {
    std::string text = "[";
    for (int index = 0; text.size() < (1 << 20); ++index) {
        text += fmt::format(R"({}{{"id":{},"name":"player {}","score":{},"ratio":{},"tags":["sea","land","air"],)"
                            R"("alive":{},"guild":null,"pos":{{"x":{},"y":-{},"z":0.5}}}})",
                            index ? "," : "", index, index, index * 37, index / 7.0, index % 2 ? "true" : "false",
                            index % 100, index % 13);
    }
    return text + "]";
}

} // namespace

BENCH(LuaJson) {
    const std::string text = Document();
    const auto env = New<LuaEnv>();
    env->AddBuiltin("rapidjson", lua::OpenRapidJson);
    const Ref<LuaFunction> roundTrip = env->LoadString(R"(
        local json, text = require "rapidjson", ...
        return json.encode(json.decode(text))
    )");
    std::string fromLua;
    std::string fromLibrary;
    bench::Compare(
        "rapidjson.decode and encode of 1 MB", 1.5, [&] { fromLua = roundTrip->Call<std::string>(text); },
        [&] {
            rapidjson::Document document;
            // Exact, as the module's reader is, and checking that strings are UTF-8, as the module must.
            document.Parse<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseValidateEncodingFlag>(text.data(),
                                                                                                       text.size());
            rapidjson::StringBuffer buffer;
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            document.Accept(writer);
            fromLibrary.assign(buffer.GetString(), buffer.GetSize());
        },
        7);
    // Objects come back in the table's order, so the two are compared as values.
    const Ref<LuaFunction> same = env->LoadString(R"(
        local json, a, b = require "rapidjson", ...
        local options = {sort_keys = true}
        return json.encode(json.decode(a), options) == json.encode(json.decode(b), options)
    )");
    bench::Check(same->Call<bool>(fromLua, fromLibrary), "both give the same document");
}
