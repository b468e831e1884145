#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <regex>
#include <utility>

#include "core/Embedded.h"
#include "core/File.h"
#include "core/Format.h"
#include "core/Text.h"
#include "core/json/JToken.h"
#include "core/json/JsonWriter.h"
#include "lua/Modules.h"
#include "lua/modules/internal/ModuleFunction.h"

namespace lua::modules {
namespace {

/// The field of a metatable that says whether its table is an "array" or an "object".
constexpr const char* kKindField = "__jsontype";
constexpr const char* kArrayMetatable = "json.array";
constexpr const char* kObjectMetatable = "json.object";
constexpr lua_Integer kDefaultMaxDepth = 128;
constexpr size_t kMaxPatternText = 4096;

/// The shared metatable of decoded arrays or objects.
void PushKindMetatable(lua_State* L, bool isArray) {
    if (luaL_newmetatable(L, isArray ? kArrayMetatable : kObjectMetatable)) {
        lua_pushstring(L, isArray ? "array" : "object");
        lua_setfield(L, -2, kKindField);
    }
}

/// `rapidjson.null`, which gives itself.
int Null(lua_State* L) {
    lua_pushcfunction(L, &Null);
    return 1;
}

bool IsNull(lua_State* L, int index) {
    const int type = lua_type(L, index);
    return type == LUA_TNIL || (type == LUA_TFUNCTION && lua_tocfunction(L, index) == &Null) ||
           (type == LUA_TLIGHTUSERDATA && !lua_touserdata(L, index));
}

/// Leaves the document on the stack. Beneath an unfinished value lie its open tables, each with its pending key.
/// The two shared metatables wait at fixed places below, so that a table takes its own without a lookup, and above
/// them the strings last pushed, so that a key or a string that comes again skips Lua's string table.
class Decoder final : public json::Handler {
public:
    static constexpr int kKeptStrings = 128;
    /// The places that the decoder is given: the two metatables, then the kept strings.
    static constexpr int kPlaces = 2 + kKeptStrings;

    /// `places` is the first of them.
    Decoder(lua_State* state, int places)
        : L(state), m_arrayMetatable(places), m_objectMetatable(places + 1), m_kept(places + 2) {}

    void Null() override {
        lua_pushcfunction(L, &modules::Null);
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
        PushString(value);
        Store();
    }
    void Key(std::string_view key) override { PushString(key); }
    void BeginObject() override { Begin(false); }
    void BeginArray() override { Begin(true); }
    void End() override {
        Open& open = m_open.back();
        Flush(open);
        lua_pushvalue(L, open.isArray ? m_arrayMetatable : m_objectMetatable);
        lua_setmetatable(L, open.base);
        m_open.pop_back();
        Store();
    }

private:
    /// A table's values wait on the stack above its slot, and go into it a chunk at a time, so that a table is made
    /// with room for what it holds instead of growing value by value.
    struct Open {
        int base;
        bool isArray;
        bool made = false;
        /// Values waiting above the slot, each after its key in an object.
        int waiting = 0;
        lua_Integer stored = 0;
    };
    static constexpr int kChunk = 32;

    /// The bytes of a kept string, which stay where they are while its place holds it.
    struct Kept {
        const char* data = nullptr;
        size_t size = 0;
    };
    /// The longest strings that Lua makes once for all, which are worth keeping.
    static constexpr size_t kMaxKept = 40;

    /// Where a string is kept: a hash of its length and three of its bytes.
    static size_t KeptIndex(std::string_view text) {
        if (text.empty())
            return 0;
        const auto byte = [&](size_t index) { return uint32_t{static_cast<unsigned char>(text[index])}; };
        const uint32_t mixed = static_cast<uint32_t>(text.size()) | byte(0) << 8 | byte(text.size() - 1) << 16 |
                               byte(text.size() / 2) << 24;
        return (mixed * 0x9E3779B1u) >> (32 - std::countr_zero(unsigned{kKeptStrings}));
    }

    void PushString(std::string_view text) {
        if (text.size() > kMaxKept)
            return PushView(L, text);
        const size_t index = KeptIndex(text);
        Kept& kept = m_keptBytes[index];
        const int place = m_kept + static_cast<int>(index);
        if (kept.data && kept.size == text.size() && std::memcmp(kept.data, text.data(), text.size()) == 0)
            return lua_pushvalue(L, place);
        PushView(L, text);
        lua_pushvalue(L, -1);
        lua_replace(L, place);
        kept = {lua_tostring(L, -1), text.size()};
    }

    void Begin(bool isArray) {
        CheckStack(L, 2 * kChunk + 4, "JSON nesting");
        lua_pushnil(L);
        m_open.push_back({lua_gettop(L), isArray});
    }

    void Store() {
        if (m_open.empty())
            return;
        Open& open = m_open.back();
        if (++open.waiting == kChunk)
            Flush(open);
    }

    /// Moves the waiting values into the table, in their order, so that a later duplicate key wins.
    void Flush(Open& open) {
        const int waiting = std::exchange(open.waiting, 0);
        if (!open.made) {
            lua_createtable(L, open.isArray ? waiting : 0, open.isArray ? 0 : waiting);
            lua_replace(L, open.base);
            open.made = true;
        }
        if (open.isArray) {
            // Values go from the top down, which leaves them where they lay.
            for (int index = waiting; index >= 1; --index)
                lua_rawseti(L, open.base, open.stored + index);
            open.stored += waiting;
        } else {
            for (int key = open.base + 1; key < open.base + 2 * waiting; key += 2) {
                lua_pushvalue(L, key);
                lua_pushvalue(L, key + 1);
                lua_rawset(L, open.base);
            }
            lua_settop(L, open.base);
        }
    }

    lua_State* L;
    int m_arrayMetatable;
    int m_objectMetatable;
    int m_kept;
    std::array<Kept, kKeptStrings> m_keptBytes;
    std::vector<Open> m_open;
};

/// Pushes the value, or nil and the reason with its offset in bytes, counted from `skipped` bytes before the text.
int DecodeText(lua_State* L, std::string_view text, size_t skipped = 0) {
    const int top = lua_gettop(L);
    try {
        CheckStack(L, Decoder::kPlaces + 1, "JSON strings");
        PushKindMetatable(L, true);
        PushKindMetatable(L, false);
        lua_settop(L, top + Decoder::kPlaces);
        Decoder decoder(L, top + 1);
        json::Read(text, decoder, json::Dialect::Strict);
        lua_replace(L, top + 1);
        lua_settop(L, top + 1);
        return 1;
    } catch (const json::ParseError& error) {
        lua_settop(L, top);
        lua_pushnil(L);
        lua_pushfstring(L, "%s (%d)", error.reason.c_str(), static_cast<int>(error.offset + skipped));
        return 2;
    }
}

struct Options {
    bool pretty = false;
    bool sortKeys = false;
    bool emptyTableAsArray = false;
    lua_Integer maxDepth = kDefaultMaxDepth;
};

Options ReadOptions(lua_State* L, int index) {
    Options options;
    if (lua_isnoneornil(L, index))
        return options;
    CheckType(L, index, LUA_TTABLE);
    const auto flag = [&](const char* name) {
        const bool set = GetField(L, index, name) != LUA_TNIL && lua_toboolean(L, -1);
        lua_pop(L, 1);
        return set;
    };
    options.pretty = flag("pretty");
    options.sortKeys = flag("sort_keys");
    options.emptyTableAsArray = flag("empty_table_as_array");
    if (GetField(L, index, "max_depth") != LUA_TNIL)
        options.maxDepth = std::clamp<lua_Integer>(CheckInteger(L, -1), 0, JToken::MaxDepth);
    lua_pop(L, 1);
    return options;
}

/// Reads tables without their metamethods, apart from the kind that a metatable names.
class Encoder {
public:
    Encoder(lua_State* state, const Options& options)
        : L(state), m_options(options), m_writer(json::Writer::CreatePlain(options.pretty)) {}

    /// The text lives as long as the encoder.
    std::string_view Encode(int index) {
        CheckStack(L, 2, "JSON nesting");
        lua_pushstring(L, kKindField);
        m_kindField = lua_gettop(L);
        lua_pushvalue(L, index);
        Write(0);
        lua_settop(L, m_kindField - 1);
        return m_writer->view();
    }

private:
    enum class Kind { Array, Object };

    /// Writes the value on top of the stack, and leaves it there.
    void Write(int depth) {
        if (++m_values > kMaxEncodedValues)
            throw FormatError("too many values to encode");
        const int type = lua_type(L, -1);
        switch (type) {
        case LUA_TBOOLEAN:
            return m_writer->Bool(lua_toboolean(L, -1));
        case LUA_TNUMBER:
            return WriteNumber();
        case LUA_TSTRING:
            return m_writer->String(ToView(L, -1));
        case LUA_TTABLE:
            return WriteTable(depth + 1);
        default:
            if (IsNull(L, -1))
                return m_writer->Null();
            throw CastError(text::Format("unsupported value type : {0}", lua_typename(L, type)));
        }
    }

    /// A real with an integral value in the range of integers is written as one, as Lua converts it.
    void WriteNumber() {
        int isInteger = 0;
        if (const lua_Integer integer = lua_tointegerx(L, -1, &isInteger); isInteger)
            return m_writer->Integer(integer);
        m_writer->Number(lua_tonumber(L, -1));
    }

    void WriteTable(int depth) {
        if (depth > m_options.maxDepth)
            throw FormatError("nested too depth");
        CheckStack(L, 4, "JSON nesting");
        if (KindOf() == Kind::Array) {
            m_writer->BeginArray();
            const auto length = static_cast<lua_Integer>(lua_rawlen(L, -1));
            for (lua_Integer index = 1; index <= length; ++index) {
                lua_rawgeti(L, -1, index);
                Write(depth);
                lua_pop(L, 1);
            }
        } else {
            m_writer->BeginObject();
            WriteMembers(depth);
        }
        m_writer->End();
    }

    /// Without a mark, a table is an array when it holds nothing but its sequence, and an object when its keys are
    /// all strings. Anything else would lose values, so it is an error.
    Kind KindOf() {
        if (lua_getmetatable(L, -1)) {
            lua_pushvalue(L, m_kindField);
            if (const int type = lua_rawget(L, -2); type != LUA_TNIL) {
                const bool marked = type == LUA_TSTRING && ToView(L, -1) == "array";
                lua_pop(L, 2);
                return marked ? Kind::Array : Kind::Object;
            }
            lua_pop(L, 2);
        }
        const auto length = static_cast<lua_Integer>(lua_rawlen(L, -1));
        lua_Integer count = 0;
        bool strings = false;
        for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) {
            if (lua_type(L, -2) == LUA_TSTRING)
                strings = true;
            else if (lua_isinteger(L, -2) && lua_tointeger(L, -2) >= 1 && lua_tointeger(L, -2) <= length)
                ++count;
            else
                count = -1 - length;
        }
        if (!strings && count == length)
            return length > 0 || m_options.emptyTableAsArray ? Kind::Array : Kind::Object;
        if (strings && count == 0)
            return Kind::Object;
        throw CastError("cannot encode a table that is neither a sequence nor keyed by strings alone");
    }

    void WriteMembers(int depth) {
        if (!m_options.sortKeys) {
            for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) {
                m_writer->Key(KeyOf(-2));
                Write(depth);
            }
            return;
        }
        std::vector<std::string> keys;
        for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1))
            keys.emplace_back(KeyOf(-2));
        std::ranges::sort(keys);
        for (const std::string& key : keys) {
            m_writer->Key(key);
            PushView(L, key);
            lua_rawget(L, -2);
            Write(depth);
            lua_pop(L, 1);
        }
    }

    std::string_view KeyOf(int index) {
        if (lua_type(L, index) != LUA_TSTRING)
            throw CastError(text::Format("cannot encode a {0} as a JSON key", luaL_typename(L, index)));
        return ToView(L, index);
    }

    lua_State* L;
    Options m_options;
    std::unique_ptr<json::Writer> m_writer;
    /// Where the metatable field's name waits, so that each table looks it up without making the string.
    int m_kindField = 0;
    size_t m_values = 0;
};

int Decode(lua_State* L) {
    return DecodeText(L, CheckView(L, 1));
}

int Encode(lua_State* L) {
    CheckAny(L, 1);
    Encoder encoder(L, ReadOptions(L, 2));
    PushView(L, encoder.Encode(1));
    return 1;
}

/// Reads a file as `decode` reads text, after any byte-order mark.
int Load(lua_State* L) {
    const std::string path(CheckView(L, 1));
    const std::optional<Bytes> content = file::TryReadBytes(path);
    if (!content)
        throw IoError("error while open file: " + path);
    const std::string_view whole = AsText(*content);
    const std::string_view body = text::StripBom(whole);
    return DecodeText(L, body, whole.size() - body.size());
}

int Dump(lua_State* L) {
    CheckAny(L, 1);
    const std::string path(CheckView(L, 2));
    Encoder encoder(L, ReadOptions(L, 3));
    const std::string_view text = encoder.Encode(1);
    try {
        file::WriteAtomically(path, text);
    } catch (const Error&) {
        throw IoError("error while open file: " + path);
    }
    return 0;
}

/// Gives the table, or a new one, the kind in its own metatable. A table that has the shared metatable of the other
/// kind gets the one of this kind, so that no other table changes with it.
template <bool IsArray>
int Mark(lua_State* L) {
    lua_settop(L, 1);
    if (lua_isnil(L, 1)) {
        lua_newtable(L);
        lua_replace(L, 1);
    } else if (!lua_istable(L, 1)) {
        throw BadModuleArgument(1, "optional table excepted");
    }
    if (luaL_getmetafield(L, 1, "__metatable") != LUA_TNIL)
        throw StateError("cannot change a protected metatable");
    PushKindMetatable(L, !IsArray);
    const bool shared = lua_getmetatable(L, 1) && lua_rawequal(L, -1, -2);
    lua_settop(L, 1);
    if (!shared && lua_getmetatable(L, 1)) {
        lua_pushstring(L, IsArray ? "array" : "object");
        lua_setfield(L, -2, kKindField);
        lua_pop(L, 1);
        return 1;
    }
    PushKindMetatable(L, IsArray);
    lua_setmetatable(L, 1);
    return 1;
}

/// Whether a schema's `pattern` matches somewhere in the text, as ECMAScript finds it.
int Matches(lua_State* L) {
    const std::string_view text = CheckView(L, 1);
    const std::string_view pattern = CheckView(L, 2);
    // The standard library's matcher recurses for each character.
    if (text.size() > kMaxPatternText)
        throw RangeError(text::Format("a text of more than {0} bytes cannot be matched to a pattern", kMaxPatternText));
    try {
        const std::regex expression(pattern.begin(), pattern.end(), std::regex::ECMAScript);
        lua_pushboolean(L, std::regex_search(text.begin(), text.end(), expression));
    } catch (const std::regex_error&) {
        throw FormatError(text::Format("invalid pattern in the schema: {0}", pattern));
    }
    return 1;
}

/// The parts of the module that are written in Lua get the native table and the pattern matcher.
void RunLuaPart(lua_State* L) {
    const std::optional<std::string_view> source = embedded::Find("lua/rapidjson.lua");
    if (!source || luaL_loadbufferx(L, source->data(), source->size(), "=rapidjson", "t") != LUA_OK)
        throw StateError("the rapidjson module's Lua part is missing");
    lua_pushvalue(L, -2);
    lua_pushcfunction(L, &Guarded<Matches>);
    Call(L, 2, 0);
}

} // namespace
} // namespace lua::modules

int lua::OpenRapidJson(lua_State* L) {
    using namespace modules;
    static constexpr luaL_Reg kFunctions[] = {
        {"decode", &Guarded<Decode>},
        {"encode", &Guarded<Encode>},
        {"load", &Guarded<Load>},
        {"dump", &Guarded<Dump>},
        {"array", &Guarded<Mark<true>>},
        {"object", &Guarded<Mark<false>>},
        {"null", &Null},
        {nullptr, nullptr},
    };
    lua_newtable(L);
    luaL_setfuncs(L, kFunctions, 0);
    lua_pushliteral(L, "rapidjson");
    lua_setfield(L, -2, "_NAME");
    lua_pushliteral(L, "0.7.1");
    lua_setfield(L, -2, "_VERSION");
    RunLuaPart(L);
    return 1;
}
