#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/json/JToken.h"
#include "core/json/JsonWriter.h"
#include "lua/Modules.h"
#include "lua/modules/internal/ModuleFunction.h"

namespace lua::modules {
namespace {

/// The field of a metatable that says whether its table is an "array" or an "object".
constexpr const char* kKindField = "__jsontype";

void PushKindMetatable(lua_State* L, bool isArray) {
    if (luaL_newmetatable(L, isArray ? "json.array" : "json.object")) {
        lua_pushstring(L, isArray ? "array" : "object");
        lua_setfield(L, -2, kKindField);
    }
}

/// Leaves the document on the stack. Beneath an unfinished value lie its open tables, each with its pending key.
class Decoder final : public json::Handler {
public:
    explicit Decoder(lua_State* state) : L(state) {}

    void Null() override {
        lua_pushlightuserdata(L, nullptr);
        Store();
    }
    void Bool(bool value) override {
        lua_pushboolean(L, value);
        Store();
    }
    void Integer(int64_t value) override {
        lua_pushinteger(L, value);
        Store();
    }
    void Unsigned(uint64_t value) override { Integer(static_cast<int64_t>(value)); }
    void Number(double value) override {
        lua_pushnumber(L, value);
        Store();
    }
    void String(std::string_view value) override {
        PushView(L, value);
        Store();
    }
    void Key(std::string_view key) override { PushView(L, key); }
    void BeginObject() override { Begin(false); }
    void BeginArray() override { Begin(true); }
    void End() override {
        m_lengths.pop_back();
        Store();
    }

private:
    static constexpr lua_Integer kObject = -1;

    void Begin(bool isArray) {
        luaL_checkstack(L, 4, "JSON nesting");
        lua_newtable(L);
        PushKindMetatable(L, isArray);
        lua_setmetatable(L, -2);
        m_lengths.push_back(isArray ? 0 : kObject);
    }

    void Store() {
        if (m_lengths.empty())
            return;
        if (m_lengths.back() == kObject)
            lua_rawset(L, -3);
        else
            lua_rawseti(L, -2, ++m_lengths.back());
    }

    lua_State* L;
    std::vector<lua_Integer> m_lengths;
};

struct Options {
    bool pretty = false;
    bool sortKeys = false;
    bool emptyTableAsArray = false;
    lua_Integer maxDepth = 128;
};

Options ReadOptions(lua_State* L, int index) {
    Options options;
    if (lua_isnoneornil(L, index))
        return options;
    luaL_checktype(L, index, LUA_TTABLE);
    const auto flag = [&](const char* name) {
        return lua_getfield(L, index, name) != LUA_TNIL && lua_toboolean(L, -1);
    };
    options.pretty = flag("pretty");
    options.sortKeys = flag("sort_keys");
    options.emptyTableAsArray = flag("empty_table_as_array");
    if (flag("max_depth"))
        options.maxDepth = std::min<lua_Integer>(lua_tointeger(L, -1), JToken::MaxDepth);
    return options;
}

/// Reads tables without their metamethods.
class Encoder {
public:
    Encoder(lua_State* state, const Options& options)
        : L(state), m_options(options), m_writer(json::Writer::Create(options.pretty)) {}

    std::string Encode(int index) {
        lua_pushvalue(L, index);
        WriteAndPop(0);
        return m_writer->text();
    }

private:
    struct Member {
        std::string name;
        /// Set when the key is an integer, which `name` spells.
        std::optional<lua_Integer> number;
    };

    void WriteAndPop(int depth) {
        if (++m_values > kMaxEncodedValues)
            throw FormatError("too many values to encode");
        const int type = lua_type(L, -1);
        if (type == LUA_TNIL || (type == LUA_TLIGHTUSERDATA && !lua_touserdata(L, -1)))
            m_writer->Null();
        else if (type == LUA_TBOOLEAN)
            m_writer->Bool(lua_toboolean(L, -1));
        else if (type == LUA_TNUMBER)
            WriteNumber();
        else if (type == LUA_TSTRING)
            m_writer->String(ToView(L, -1));
        else if (type == LUA_TTABLE)
            WriteTable(depth + 1);
        else
            throw CastError(text::Format("cannot encode a {0} as JSON", lua_typename(L, type)));
        lua_pop(L, 1);
    }

    void WriteNumber() {
        if (lua_isinteger(L, -1))
            return m_writer->Integer(lua_tointeger(L, -1));
        if (!std::isfinite(lua_tonumber(L, -1)))
            throw CastError("cannot encode a number that is not finite as JSON");
        m_writer->Number(lua_tonumber(L, -1));
    }

    void WriteTable(int depth) {
        if (depth > m_options.maxDepth)
            throw FormatError(text::Format("tables are nested deeper than {0}, or in a circle", m_options.maxDepth));
        luaL_checkstack(L, 4, "JSON nesting");
        const auto length = static_cast<lua_Integer>(lua_rawlen(L, -1));
        if (IsArray(length)) {
            m_writer->BeginArray();
            for (lua_Integer index = 1; index <= length; ++index) {
                lua_rawgeti(L, -1, index);
                WriteAndPop(depth);
            }
        } else {
            m_writer->BeginObject();
            WriteMembers(depth);
        }
        m_writer->End();
    }

    /// Without a mark, a table is an array when it holds nothing but its sequence.
    bool IsArray(lua_Integer length) {
        if (luaL_getmetafield(L, -1, kKindField) != LUA_TNIL) {
            const bool marked = lua_type(L, -1) == LUA_TSTRING && ToView(L, -1) == "array";
            lua_pop(L, 1);
            return marked;
        }
        for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) {
            if (!lua_isinteger(L, -2) || lua_tointeger(L, -2) < 1 || lua_tointeger(L, -2) > length) {
                lua_pop(L, 2);
                return false;
            }
        }
        return length > 0 || m_options.emptyTableAsArray;
    }

    void WriteMembers(int depth) {
        std::vector<Member> members;
        for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) {
            if (lua_isinteger(L, -2))
                members.push_back({std::to_string(lua_tointeger(L, -2)), lua_tointeger(L, -2)});
            else if (lua_type(L, -2) == LUA_TSTRING)
                members.push_back({std::string(ToView(L, -2)), std::nullopt});
            else
                throw CastError(text::Format("cannot encode a {0} as a JSON key", luaL_typename(L, -2)));
        }
        if (m_options.sortKeys)
            std::ranges::sort(members, {}, &Member::name);
        for (const Member& member : members) {
            m_writer->Key(member.name);
            member.number ? lua_pushinteger(L, *member.number) : PushView(L, member.name);
            lua_rawget(L, -2);
            WriteAndPop(depth);
        }
    }

    lua_State* L;
    Options m_options;
    std::unique_ptr<json::Writer> m_writer;
    size_t m_values = 0;
};

int Decode(lua_State* L) {
    const std::string_view text = CheckView(L, 1);
    try {
        Decoder decoder(L);
        json::Read(text, decoder);
        return 1;
    } catch (const FormatError& error) {
        lua_settop(L, 0);
        lua_pushnil(L);
        lua_pushstring(L, error.what());
        return 2;
    }
}

int Encode(lua_State* L) {
    luaL_checkany(L, 1);
    PushView(L, Encoder(L, ReadOptions(L, 2)).Encode(1));
    return 1;
}

template <bool IsArray>
int Mark(lua_State* L) {
    lua_settop(L, 1);
    if (lua_isnil(L, 1))
        lua_newtable(L);
    else
        luaL_checktype(L, 1, LUA_TTABLE);
    if (luaL_getmetafield(L, -1, "__metatable") != LUA_TNIL)
        return luaL_error(L, "cannot change a protected metatable");
    PushKindMetatable(L, IsArray);
    lua_setmetatable(L, -2);
    return 1;
}

} // namespace
} // namespace lua::modules

int lua::OpenRapidJson(lua_State* L) {
    using namespace modules;
    static constexpr luaL_Reg kFunctions[] = {
        {"decode", &Guarded<Decode>}, {"encode", &Guarded<Encode>}, {"array", &Mark<true>},
        {"object", &Mark<false>},     {nullptr, nullptr},
    };
    lua_newtable(L);
    luaL_setfuncs(L, kFunctions, 0);
    lua_pushlightuserdata(L, nullptr);
    lua_setfield(L, -2, "null");
    return 1;
}
