#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <optional>

#include "core/Format.h"
#include "lua/Modules.h"
#include "lua/modules/internal/ModuleFunction.h"
#include "lua/modules/internal/PbSchema.h"
#include "lua/modules/internal/PbTables.h"

namespace lua::modules {
namespace {

struct PbState {
    PbSchema schema;
    PbOptions options;
};

/// A userdata in the registry. It is emptied when the environment closes, while other finalizers may still run.
using StateSlot = std::optional<PbState>;
constexpr const char* kSlotType = "pb.state";
constexpr char kSlotKey = 0;

int ReleaseState(lua_State* L) {
    static_cast<StateSlot*>(luaL_checkudata(L, 1, kSlotType))->reset();
    return 0;
}

void CreateState(lua_State* L) {
    auto* slot = new (lua_newuserdata(L, sizeof(StateSlot))) StateSlot();
    luaL_newmetatable(L, kSlotType);
    lua_pushcfunction(L, &ReleaseState);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kSlotKey);
    slot->emplace();
}

PbState& StateOf(lua_State* L) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kSlotKey) == LUA_TNIL) {
        lua_pop(L, 1);
        CreateState(L);
        return StateOf(L);
    }
    auto* slot = static_cast<StateSlot*>(luaL_testudata(L, -1, kSlotType));
    lua_pop(L, 1);
    if (!slot || !*slot)
        throw StateError("pb: the environment is closing");
    return **slot;
}

/// A full name, with or without its leading dot.
std::string CheckTypeName(lua_State* L, int index) {
    const std::string_view name = CheckView(L, index);
    return std::string(name.substr(name.starts_with('.') ? 1 : 0));
}

/// An empty message of the type that argument 1 names. It keeps its types: a metamethod may load others meanwhile.
struct NamedMessage {
    explicit NamedMessage(lua_State* L) : types(StateOf(L).schema.types()) {
        const std::string name = CheckTypeName(L, 1);
        const protobuf::Descriptor* type = types->pool.FindMessageTypeByName(name);
        if (!type)
            throw ArgumentError(text::Format("pb: there is no message type \"{0}\"", name));
        message.reset(types->factory.GetPrototype(type)->New());
    }

    std::shared_ptr<PbSchema::Types> types;
    std::unique_ptr<protobuf::Message> message;
    protobuf::LogSilencer silence;
};

int Load(lua_State* L) {
    const std::string_view data = CheckView(L, 1);
    try {
        const protobuf::LogSilencer silence;
        StateOf(L).schema.Load(data);
        lua_pushboolean(L, true);
        return 1;
    } catch (const FormatError& error) {
        lua_pushboolean(L, false);
        lua_pushstring(L, error.what());
        return 2;
    }
}

int Clear(lua_State* L) {
    StateOf(L).schema = PbSchema();
    return 0;
}

int Encode(lua_State* L) {
    const NamedMessage named(L);
    if (!lua_isnoneornil(L, 2)) {
        luaL_checktype(L, 2, LUA_TTABLE);
        FillMessage(L, 2, *named.message);
    }
    std::string bytes;
    {
        protobuf::io::StringOutputStream stream(&bytes);
        protobuf::io::CodedOutputStream output(&stream);
        output.SetSerializationDeterministic(true);
        if (!named.message->SerializePartialToCodedStream(&output))
            throw RangeError("pb: the message is too large");
    }
    PushView(L, bytes);
    return 1;
}

int Decode(lua_State* L) {
    const NamedMessage named(L);
    const std::string_view data = lua_isnoneornil(L, 2) ? "" : CheckView(L, 2);
    if (data.size() > INT_MAX || !named.message->ParsePartialFromArray(data.data(), static_cast<int>(data.size())))
        throw FormatError(text::Format("pb: the data is no valid {0}", named.message->GetTypeName()));
    PushMessage(L, *named.message, StateOf(L).options);
    return 1;
}

int Enum(lua_State* L) {
    const std::string typeName = CheckTypeName(L, 1);
    const std::shared_ptr<PbSchema::Types> types = StateOf(L).schema.types();
    const protobuf::EnumDescriptor* type = types->pool.FindEnumTypeByName(typeName);
    if (!type)
        throw ArgumentError(text::Format("pb: there is no enumeration \"{0}\"", typeName));
    if (lua_type(L, 2) == LUA_TSTRING) {
        const auto* member = type->FindValueByName(std::string(ToView(L, 2)));
        member ? lua_pushinteger(L, member->number()) : lua_pushnil(L);
    } else {
        const lua_Integer number = luaL_checkinteger(L, 2);
        const auto* member = std::in_range<int>(number) ? type->FindValueByNumber(static_cast<int>(number)) : nullptr;
        member ? PushView(L, member->name()) : lua_pushnil(L);
    }
    return 1;
}

int Option(lua_State* L) {
    static constexpr const char* kNames[] = {"enum_as_name", "enum_as_value", "use_default_values", "no_default_values",
                                             nullptr};
    const int choice = luaL_checkoption(L, 1, nullptr, kNames);
    PbOptions& options = StateOf(L).options;
    (choice < 2 ? options.enumAsName : options.defaults) = choice % 2 == 0;
    return 0;
}

int Open(lua_State* L) {
    static constexpr luaL_Reg kFunctions[] = {
        {"load", &Guarded<Load>},     {"clear", &Guarded<Clear>}, {"encode", &Guarded<Encode>},
        {"decode", &Guarded<Decode>}, {"enum", &Guarded<Enum>},   {"option", &Guarded<Option>},
        {nullptr, nullptr},
    };
    StateOf(L);
    lua_newtable(L);
    luaL_setfuncs(L, kFunctions, 0);
    return 1;
}

} // namespace
} // namespace lua::modules

int lua::OpenPb(lua_State* L) {
    return modules::Guarded<modules::Open>(L);
}
