#include <array>
#include <cctype>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <optional>
#include <set>

#include "core/File.h"
#include "core/Format.h"
#include "core/Number.h"
#include "lua/Modules.h"
#include "lua/modules/internal/ModuleFunction.h"
#include "lua/modules/internal/PbSchema.h"
#include "lua/modules/internal/PbTables.h"
#include "lua/modules/internal/PbWire.h"

namespace lua::modules {
namespace {

/// The loaded types, of one state or of the whole process.
struct PbTypes {
    PbSchema schema;
    /// Types that `clear(name)` took away, though their descriptors stay until the next load.
    std::set<std::string> cleared;
    /// New with each load and clear, and never the same for two sets, so that a state can tell when the defaults that
    /// it keeps by descriptor are stale.
    uint64_t generation = NextGeneration();

    static uint64_t NextGeneration() {
        static uint64_t last = 0;
        return ++last;
    }

    void Changed() { generation = NextGeneration(); }
};

/// The types that `pb.unsafe.use "global"` puts in place of a state's own, shared by every environment. Like the
/// environments, they belong to the main thread.
PbTypes& SharedTypes() {
    static PbTypes& shared = *new PbTypes();
    return shared;
}

/// What `pb.state` swaps: the types with their options. Its user value holds the tables of defaults and hooks.
struct PbState {
    PbTypes own;
    /// `own`, or the shared types.
    PbTypes* types = &own;
    PbOptions options;
    /// The generation of the types that the table "cache" holds the defaults of.
    uint64_t cached = 0;
};

/// A userdata. It is emptied when the environment closes, while other finalizers may still run.
using StateSlot = std::optional<PbState>;
constexpr const char* kSlotType = "pb.state";
/// The current state, in the registry.
constexpr char kCurrentKey = 0;

int ReleaseState(lua_State* L) {
    static_cast<StateSlot*>(CheckUserdata(L, 1, kSlotType))->reset();
    return 0;
}

/// Pushes a new, empty state.
void PushNewState(lua_State* L) {
    auto* slot = new (lua_newuserdata(L, sizeof(StateSlot))) StateSlot();
    if (luaL_newmetatable(L, kSlotType)) {
        lua_pushcfunction(L, &ReleaseState);
        lua_setfield(L, -2, "__gc");
    }
    lua_setmetatable(L, -2);
    lua_createtable(L, 0, 5);
    for (const char* name : {"defaults", "metatables", "hooks", "encodeHooks", "cache"}) {
        lua_newtable(L);
        lua_setfield(L, -2, name);
    }
    lua_setuservalue(L, -2);
    slot->emplace();
}

void PushCurrentState(lua_State* L) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kCurrentKey) != LUA_TNIL)
        return;
    lua_pop(L, 1);
    PushNewState(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kCurrentKey);
}

PbState& CheckState(lua_State* L, int index) {
    auto* slot = static_cast<StateSlot*>(CheckUserdata(L, index, kSlotType));
    if (!*slot)
        throw StateError("pb: the environment is closing");
    return **slot;
}

/// The current state, with its table of defaults and hooks pushed.
struct Current {
    explicit Current(lua_State* L) {
        PushCurrentState(L);
        state = &CheckState(L, -1);
        lua_getuservalue(L, -1);
        lua_remove(L, -2);
        context = {state->options, lua_gettop(L)};
        if (state->cached != state->types->generation) {
            lua_newtable(L);
            lua_setfield(L, context.tables, "cache");
            state->cached = state->types->generation;
        }
    }

    PbState* state;
    PbContext context;
};

/// A full name, without its leading dot.
std::string CheckTypeName(lua_State* L, int index) {
    const std::string_view name = CheckView(L, index);
    return std::string(name.substr(name.starts_with('.') ? 1 : 0));
}

const protobuf::Descriptor* FindMessage(const PbState& state, const std::string& name) {
    const PbTypes& types = *state.types;
    return types.cleared.contains(name) ? nullptr : types.schema.types()->pool.FindMessageTypeByName(name);
}

const protobuf::EnumDescriptor* FindEnum(const PbState& state, const std::string& name) {
    const PbTypes& types = *state.types;
    return types.cleared.contains(name) ? nullptr : types.schema.types()->pool.FindEnumTypeByName(name);
}

[[noreturn]] void NoSuchType(lua_State* L, int index) {
    throw BadModuleArgument(index, text::Format("type '{0}' does not exists", ToView(L, index)));
}

/// The message type that argument 1 names, with the types that hold it: a hook may load others meanwhile.
struct NamedType {
    NamedType(lua_State* L, const PbState& state)
        : types(state.types->schema.types()), type(FindMessage(state, CheckTypeName(L, 1))) {
        if (!type)
            NoSuchType(L, 1);
    }

    std::shared_ptr<PbSchema::Types> types;
    const protobuf::Descriptor* type;
};

int LoadBytes(lua_State* L, std::string_view data) {
    Current current(L);
    PbTypes& types = *current.state->types;
    try {
        const protobuf::LogSilencer silence;
        for (const std::string& name : types.schema.Load(data))
            types.cleared.erase(name);
        types.Changed();
        lua_pushboolean(L, true);
        lua_pushinteger(L, static_cast<lua_Integer>(data.size()));
    } catch (const PbSchema::LoadError& error) {
        lua_pushboolean(L, false);
        lua_pushinteger(L, static_cast<lua_Integer>(error.offset));
    }
    return 2;
}

int Load(lua_State* L) {
    lua_settop(L, 1);
    return LoadBytes(L, CheckView(L, 1));
}

int LoadFile(lua_State* L) {
    const std::string path(CheckView(L, 1));
    const std::optional<Bytes> data = file::TryReadBytes(path);
    if (!data)
        throw IoError("pb.loadfile: cannot open " + path);
    return LoadBytes(L, AsText(*data));
}

/// Everything, or one type by name.
int Clear(lua_State* L) {
    lua_settop(L, 1);
    Current current(L);
    PbTypes& types = *current.state->types;
    if (lua_isnoneornil(L, 1)) {
        for (const char* table : {"defaults", "metatables", "hooks", "encodeHooks", "cache"}) {
            lua_newtable(L);
            lua_setfield(L, current.context.tables, table);
        }
        types.schema = PbSchema();
        types.cleared.clear();
        types.Changed();
        return 0;
    }
    const std::string name = CheckTypeName(L, 1);
    if (FindMessage(*current.state, name) || FindEnum(*current.state, name)) {
        types.cleared.insert(name);
        types.Changed();
    }
    for (const char* table : {"defaults", "metatables", "hooks", "encodeHooks", "cache"}) {
        lua_getfield(L, current.context.tables, table);
        lua_pushnil(L);
        lua_setfield(L, -2, DottedName(name).c_str());
        lua_pop(L, 1);
    }
    return 0;
}

int Encode(lua_State* L) {
    lua_settop(L, 2);
    Current current(L);
    const NamedType named(L, *current.state);
    CheckAny(L, 2);
    PushView(L, EncodeMessage(L, 2, *named.type, current.context));
    return 1;
}

/// Into a new table, or into the one given third.
int Decode(lua_State* L) {
    lua_settop(L, 3);
    Current current(L);
    const NamedType named(L, *current.state);
    const std::string_view data = lua_isnoneornil(L, 2) ? "" : CheckView(L, 2);
    const int target = lua_isnoneornil(L, 3) ? 0 : (CheckType(L, 3, LUA_TTABLE), 3);
    // Hooks see each table only once its message is whole, and a table given to fill is left alone when the bytes
    // are damaged, which a library message makes sure of.
    if (!target && !current.context.options.hooks && data.size() <= INT_MAX &&
        TryPushMessage(L, *named.type, data, current.context))
        return 1;
    const std::unique_ptr<protobuf::Message> message(named.types->factory.GetPrototype(named.type)->New());
    // The library logs text that is not UTF-8 where the type asks for it; the error says enough.
    const protobuf::LogSilencer silence;
    if (data.size() > INT_MAX || !message->ParsePartialFromArray(data.data(), static_cast<int>(data.size())))
        throw FormatError(text::Format("pb: the data is no valid {0}", named.type->full_name()));
    PushMessage(L, *message, current.context, target);
    return 1;
}

int Enum(lua_State* L) {
    lua_settop(L, 2);
    Current current(L);
    const protobuf::EnumDescriptor* type = FindEnum(*current.state, CheckTypeName(L, 1));
    if (!type)
        NoSuchType(L, 1);
    const protobuf::EnumValueDescriptor* member = nullptr;
    std::optional<lua_Integer> number;
    if (lua_type(L, 2) == LUA_TSTRING) {
        member = type->FindValueByName(std::string(ToView(L, 2)));
        if (member) {
            lua_pushinteger(L, member->number());
            return 1;
        }
        // A number given as decimal text.
        number = ParseInteger<int32_t>(ToView(L, 2));
    } else {
        number = CheckInteger(L, 2);
    }
    member = number && std::in_range<int>(*number) ? type->FindValueByNumber(static_cast<int>(*number)) : nullptr;
    member ? PushView(L, member->name()) : lua_pushnil(L);
    return 1;
}

/// The kind that `type` and `types` give.
const char* KindOf(const protobuf::Descriptor& type) {
    return type.options().map_entry() ? "map" : "message";
}

void PushTypeInfo(lua_State* L, const std::string& fullName, const std::string& name, const char* kind) {
    PushView(L, DottedName(fullName));
    PushView(L, name);
    lua_pushstring(L, kind);
}

int Type(lua_State* L) {
    lua_settop(L, 1);
    Current current(L);
    const std::string name = CheckTypeName(L, 1);
    if (const protobuf::Descriptor* type = FindMessage(*current.state, name))
        return PushTypeInfo(L, type->full_name(), type->name(), KindOf(*type)), 3;
    if (const protobuf::EnumDescriptor* type = FindEnum(*current.state, name))
        return PushTypeInfo(L, type->full_name(), type->name(), "enum"), 3;
    return 0;
}

/// Every type of the loaded files, nested ones after their parent, as full name, name and kind.
std::vector<std::array<std::string, 3>> ListTypes(const PbState& state) {
    const PbTypes& loaded = *state.types;
    std::vector<std::array<std::string, 3>> types;
    const auto addEnum = [&](const protobuf::EnumDescriptor& type) {
        if (!loaded.cleared.contains(type.full_name()))
            types.push_back({DottedName(type.full_name()), type.name(), "enum"});
    };
    const auto addMessage = [&](const protobuf::Descriptor& type, const auto& self) -> void {
        if (!loaded.cleared.contains(type.full_name()))
            types.push_back({DottedName(type.full_name()), type.name(), KindOf(type)});
        for (int index = 0; index < type.enum_type_count(); ++index)
            addEnum(*type.enum_type(index));
        for (int index = 0; index < type.nested_type_count(); ++index)
            self(*type.nested_type(index), self);
    };
    for (const protobuf::FileDescriptor* file : loaded.schema.files()) {
        for (int index = 0; index < file->message_type_count(); ++index)
            addMessage(*file->message_type(index), addMessage);
        for (int index = 0; index < file->enum_type_count(); ++index)
            addEnum(*file->enum_type(index));
    }
    return types;
}

/// Iterates over a list of rows kept in the closure's first upvalue, the next index in its second.
int NextRow(lua_State* L) {
    const lua_Integer next = lua_tointeger(L, lua_upvalueindex(2));
    if (lua_rawgeti(L, lua_upvalueindex(1), next) == LUA_TNIL)
        return 0;
    lua_pushinteger(L, next + 1);
    lua_replace(L, lua_upvalueindex(2));
    const int table = lua_gettop(L);
    const auto count = static_cast<int>(lua_rawlen(L, table));
    for (int column = 1; column <= count; ++column)
        lua_rawgeti(L, table, column);
    // A column that is nil still counts.
    lua_getfield(L, table, "n");
    const int columns = lua_isinteger(L, -1) ? static_cast<int>(lua_tointeger(L, -1)) : count;
    lua_settop(L, table + columns);
    return columns;
}

void PushIterator(lua_State* L) {
    lua_pushinteger(L, 1);
    lua_pushcclosure(L, &NextRow, 2);
}

int Types(lua_State* L) {
    lua_settop(L, 0);
    Current current(L);
    const auto types = ListTypes(*current.state);
    lua_createtable(L, static_cast<int>(types.size()), 0);
    for (size_t index = 0; index < types.size(); ++index) {
        lua_createtable(L, 3, 0);
        for (int column = 0; column < 3; ++column) {
            PushView(L, types[index][column]);
            lua_rawseti(L, -2, column + 1);
        }
        lua_rawseti(L, -2, static_cast<lua_Integer>(index + 1));
    }
    PushIterator(L);
    return 1;
}

const char* TypeNameOf(const protobuf::FieldDescriptor& field) {
    return field.type_name();
}

/// A declared default as the schema's text gives it.
std::string DefaultText(const protobuf::FieldDescriptor& field) {
    using Field = protobuf::FieldDescriptor;
    switch (field.cpp_type()) {
    case Field::CPPTYPE_INT32:
        return std::to_string(field.default_value_int32());
    case Field::CPPTYPE_UINT32:
        return std::to_string(field.default_value_uint32());
    case Field::CPPTYPE_INT64:
        return std::to_string(field.default_value_int64());
    case Field::CPPTYPE_UINT64:
        return std::to_string(field.default_value_uint64());
    case Field::CPPTYPE_FLOAT:
        return number::ToShortestText(field.default_value_float());
    case Field::CPPTYPE_DOUBLE:
        return number::ToShortestText(field.default_value_double());
    case Field::CPPTYPE_BOOL:
        return field.default_value_bool() ? "true" : "false";
    case Field::CPPTYPE_ENUM:
        return field.default_value_enum()->name();
    default:
        return field.default_value_string();
    }
}

/// Name, number, type, default text or nil, label, and for a member of a oneof its name and index.
int PushFieldInfo(lua_State* L, const protobuf::FieldDescriptor& field) {
    PushView(L, field.name());
    lua_pushinteger(L, field.number());
    if (field.message_type())
        PushView(L, DottedName(field.message_type()->full_name()));
    else if (field.enum_type())
        PushView(L, DottedName(field.enum_type()->full_name()));
    else
        lua_pushstring(L, TypeNameOf(field));
    if (field.has_default_value())
        PushView(L, DefaultText(field));
    else
        lua_pushnil(L);
    if (field.is_packed())
        lua_pushliteral(L, "packed");
    else if (field.is_repeated())
        lua_pushliteral(L, "repeated");
    else if (field.is_required())
        lua_pushliteral(L, "required");
    else
        lua_pushliteral(L, "optional");
    if (const protobuf::OneofDescriptor* choice = field.real_containing_oneof()) {
        PushView(L, choice->name());
        lua_pushinteger(L, choice->index() + 1);
        return 7;
    }
    return 5;
}

const protobuf::Descriptor& CheckMessage(lua_State* L, const PbState& state) {
    const protobuf::Descriptor* type = FindMessage(state, CheckTypeName(L, 1));
    if (!type)
        NoSuchType(L, 1);
    return *type;
}

/// By name or by number; nothing for a field that the type lacks.
int FieldOf(lua_State* L) {
    lua_settop(L, 2);
    Current current(L);
    const protobuf::Descriptor& type = CheckMessage(L, *current.state);
    const protobuf::FieldDescriptor* field = nullptr;
    if (lua_type(L, 2) == LUA_TNUMBER) {
        const lua_Integer number = CheckInteger(L, 2);
        field = std::in_range<int>(number) ? type.FindFieldByNumber(static_cast<int>(number)) : nullptr;
    } else {
        const std::string name(CheckView(L, 2));
        field = type.FindFieldByName(name);
        if (!field)
            field = type.file()->pool()->FindExtensionByPrintableName(&type, name);
    }
    return field ? PushFieldInfo(L, *field) : 0;
}

int Fields(lua_State* L) {
    lua_settop(L, 1);
    Current current(L);
    const protobuf::Descriptor& type = CheckMessage(L, *current.state);
    lua_createtable(L, type.field_count(), 0);
    for (int index = 0; index < type.field_count(); ++index) {
        const int columns = PushFieldInfo(L, *type.field(index));
        lua_createtable(L, columns, 1);
        lua_insert(L, -columns - 1);
        for (int column = columns; column >= 1; --column)
            lua_rawseti(L, -column - 1, column);
        lua_pushinteger(L, columns);
        lua_setfield(L, -2, "n");
        lua_rawseti(L, -2, index + 1);
    }
    PushIterator(L);
    return 1;
}

/// Gets a per-type value of one of the state's tables, or sets it when a second argument is given, and gives the
/// one it had.
template <const char* Table>
int PerType(lua_State* L) {
    const bool sets = lua_gettop(L) >= 2;
    lua_settop(L, 2);
    Current current(L);
    const std::string name = CheckTypeName(L, 1);
    const protobuf::Descriptor* type = FindMessage(*current.state, name);
    if (!type)
        NoSuchType(L, 1);
    lua_getfield(L, current.context.tables, Table);
    const int table = lua_gettop(L);
    const std::string key = DottedName(type->full_name());
    if (std::string_view(Table) == "defaults" && !sets) {
        PushDefaults(L, *type, current.context);
        return 1;
    }
    lua_getfield(L, table, key.c_str());
    if (sets) {
        if (!lua_isnil(L, 2))
            CheckType(L, 2, std::string_view(Table) == "defaults" ? LUA_TTABLE : LUA_TFUNCTION);
        lua_pushvalue(L, 2);
        lua_setfield(L, table, key.c_str());
        lua_getfield(L, current.context.tables, "metatables");
        lua_pushnil(L);
        lua_setfield(L, -2, key.c_str());
        lua_getfield(L, current.context.tables, "cache");
        lua_pushnil(L);
        lua_rawsetp(L, -2, type);
        lua_pop(L, 2);
    }
    return 1;
}

constexpr char kDefaults[] = "defaults";
constexpr char kHooks[] = "hooks";
constexpr char kEncodeHooks[] = "encodeHooks";

int Option(lua_State* L) {
    lua_settop(L, 1);
    static constexpr const char* kNames[] = {
        "enum_as_name",
        "enum_as_value",
        "int64_as_number",
        "int64_as_string",
        "int64_as_hexstring",
        "auto_default_values",
        "no_default_values",
        "use_default_values",
        "use_default_metatable",
        "decode_default_array",
        "no_decode_default_array",
        "decode_default_message",
        "no_decode_default_message",
        "enable_hooks",
        "disable_hooks",
        "enable_enchooks",
        "disable_enchooks",
        "encode_order",
        "no_encode_order",
        "encode_default_values",
        "no_encode_default_values",
        nullptr,
    };
    Current current(L);
    PbOptions& options = current.state->options;
    const int choice = CheckOption(L, 1, kNames);
    // Of each pair, the first name turns the behaviour on.
    const bool on = choice % 2 == 1;
    switch (choice) {
    case 0:
    case 1:
        options.enumAsName = choice == 0;
        break;
    case 2:
        options.int64 = PbInt64::Number;
        break;
    case 3:
        options.int64 = PbInt64::String;
        break;
    case 4:
        options.int64 = PbInt64::HexString;
        break;
    case 5:
        options.defaults = PbDefaults::Auto;
        break;
    case 6:
        options.defaults = PbDefaults::None;
        break;
    case 7:
        options.defaults = PbDefaults::Copy;
        break;
    case 8:
        options.defaults = PbDefaults::Metatable;
        break;
    case 9:
    case 10:
        options.defaultArrays = on;
        break;
    case 11:
    case 12:
        options.defaultMessages = on;
        break;
    case 13:
    case 14:
        options.hooks = on;
        break;
    case 15:
    case 16:
        options.encodeHooks = on;
        break;
    case 19:
    case 20:
        options.encodeDefaults = on;
        break;
    default:
        // Fields are always written in the order of their numbers.
        break;
    }
    return 0;
}

/// The current state; with an argument, puts that state, or a new one for nil, in its place and gives the old one.
int State(lua_State* L) {
    PushCurrentState(L);
    if (lua_gettop(L) == 1)
        return 1;
    const PbState& old = CheckState(L, -1);
    const bool shared = old.types != &old.own;
    if (lua_isnil(L, 1))
        PushNewState(L);
    else
        CheckState(L, 1), lua_pushvalue(L, 1);
    // What `pb.unsafe.use` chose holds for every state.
    PbState& next = CheckState(L, -1);
    next.types = shared ? &SharedTypes() : &next.own;
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kCurrentKey);
    return 1;
}

/// Two hexadecimal digits a byte, separated by spaces, of a string, a buffer or a slice; `i` and `j` pick bytes as
/// `string.sub` does.
int ToHex(lua_State* L) {
    PushView(L, HexOf(BytesInRange(L, 1)));
    return 1;
}

/// The bytes of a string, a buffer or a slice, from `i` to `j`.
int Result(lua_State* L) {
    PushView(L, BytesInRange(L, 1));
    return 1;
}

/// Takes pairs of hexadecimal digits and passes over everything else.
int FromHex(lua_State* L) {
    const std::string_view text = CheckView(L, 1);
    std::string bytes;
    int pending = -1;
    for (const char character : text) {
        const int digit = std::isxdigit(static_cast<unsigned char>(character))
                              ? (std::isdigit(static_cast<unsigned char>(character)) ? character - '0'
                                                                                     : (character | 0x20) - 'a' + 10)
                              : -1;
        if (digit < 0)
            continue;
        if (pending < 0) {
            pending = digit;
        } else {
            bytes += static_cast<char>(pending << 4 | digit);
            pending = -1;
        }
    }
    PushView(L, bytes);
    return 1;
}

int Pack(lua_State* L) {
    std::string bytes;
    PackValues(L, bytes, CheckView(L, 1), 2);
    PushView(L, bytes);
    return 1;
}

/// The values, read from the start of the bytes.
int Unpack(lua_State* L) {
    const std::string_view data = CheckView(L, 1);
    size_t position = 0;
    return UnpackValues(L, data, position, CheckView(L, 2), 3);
}

// pb.unsafe

/// Decodes `length` bytes at an address that `touserdata` gave out, as `decode` decodes a string of them.
int DecodeAt(lua_State* L) {
    lua_settop(L, 3);
    PushView(L, CheckAddressed(L, 2, "pb.unsafe.decode"));
    lua_replace(L, 2);
    lua_settop(L, 2);
    return Decode(L);
}

/// Puts the process's types, "global", or the state's own, "local", in use; true when that changed what is in use.
int Use(lua_State* L) {
    static constexpr const char* kModes[] = {"global", "local", nullptr};
    const bool global = CheckOption(L, 1, kModes) == 0;
    PushCurrentState(L);
    PbState& state = CheckState(L, -1);
    PbTypes* const wanted = global ? &SharedTypes() : &state.own;
    lua_pushboolean(L, state.types != wanted);
    state.types = wanted;
    return 1;
}

int OpenUnsafe(lua_State* L) {
    static constexpr luaL_Reg kFunctions[] = {
        {"decode", &Guarded<DecodeAt>}, {"slice", &Guarded<SliceAt>}, {"touserdata", &Guarded<ToUserdata>},
        {"use", &Guarded<Use>},         {nullptr, nullptr},
    };
    // The slices that it makes have the methods of "pb.slice".
    luaL_requiref(L, "pb.slice", &OpenPbSlice, 0);
    lua_pop(L, 1);
    lua_newtable(L);
    luaL_setfuncs(L, kFunctions, 0);
    return 1;
}

int Open(lua_State* L) {
    static constexpr luaL_Reg kFunctions[] = {
        {"pack", &Guarded<Pack>},
        {"unpack", &Guarded<Unpack>},
        {"load", &Guarded<Load>},
        {"loadfile", &Guarded<LoadFile>},
        {"clear", &Guarded<Clear>},
        {"encode", &Guarded<Encode>},
        {"decode", &Guarded<Decode>},
        {"enum", &Guarded<Enum>},
        {"type", &Guarded<Type>},
        {"types", &Guarded<Types>},
        {"field", &Guarded<FieldOf>},
        {"fields", &Guarded<Fields>},
        {"defaults", &Guarded<PerType<kDefaults>>},
        {"hook", &Guarded<PerType<kHooks>>},
        {"encode_hook", &Guarded<PerType<kEncodeHooks>>},
        {"option", &Guarded<Option>},
        {"state", &Guarded<State>},
        {"tohex", &Guarded<ToHex>},
        {"fromhex", &Guarded<FromHex>},
        {"result", &Guarded<Result>},
        {nullptr, nullptr},
    };
    PushCurrentState(L);
    lua_pop(L, 1);
    lua_newtable(L);
    luaL_setfuncs(L, kFunctions, 0);
    return 1;
}

} // namespace
} // namespace lua::modules

int lua::OpenPb(lua_State* L) {
    return modules::Guarded<modules::Open>(L);
}

int lua::OpenPbUnsafe(lua_State* L) {
    return modules::Guarded<modules::OpenUnsafe>(L);
}
