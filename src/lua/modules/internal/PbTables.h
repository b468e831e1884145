#pragma once

#include <google/protobuf/message.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct lua_State;

/// Messages as Lua tables; docs/lua-modules.md gives the forms.
namespace lua::modules {

namespace protobuf = google::protobuf;

enum class PbInt64 { Number, String, HexString };
enum class PbDefaults { Auto, None, Copy, Metatable };

struct PbOptions {
    bool enumAsName = true;
    PbInt64 int64 = PbInt64::Number;
    PbDefaults defaults = PbDefaults::Auto;
    /// With defaults off, an empty repeated field or map is still an empty table.
    bool defaultArrays = false;
    /// With defaults off, a message field that is not on the wire is still a table of its defaults.
    bool defaultMessages = false;
    bool hooks = false;
    bool encodeHooks = false;
    /// A field without presence that a table sets to its zero value is written all the same.
    bool encodeDefaults = false;
};

/// What a walk over messages needs besides the message: the options, and the stack index of the state's table that
/// holds the defaults, the decode hooks and the encode hooks by full type name.
struct PbContext {
    PbOptions options;
    int tables = 0;
};

/// The bytes of the table at `tableIndex` as a message of the type, its fields in the order of their numbers. Throws
/// `CastError`, naming the field, for a value that does not fit.
std::string EncodeMessage(lua_State* L, int tableIndex, const protobuf::Descriptor& type, const PbContext& context);

/// Pushes a table, or fills the table at `targetIndex` and pushes it.
void PushMessage(lua_State* L, const protobuf::Message& message, const PbContext& context, int targetIndex = 0);

/// Pushes the table of the message that `data` holds, without hooks, and gives true; or gives false and pushes
/// nothing where the bytes take a form that only a library message reads as the library does.
bool TryPushMessage(lua_State* L, const protobuf::Descriptor& type, std::string_view data, const PbContext& context);

/// Pushes the table of defaults of the type, made once for each state.
void PushDefaults(lua_State* L, const protobuf::Descriptor& type, const PbContext& context);
/// The same, found by the type's name, without the cache that `PushDefaults` keeps.
void PushNamedDefaults(lua_State* L, const protobuf::Descriptor& type, const PbContext& context);

/// Decimal or "0x" hexadecimal text, with a sign, after an optional "#".
template <class T>
std::optional<T> ParseInteger(std::string_view text);

/// A full name as scripts see it, with its leading dot.
std::string DottedName(const std::string& fullName);

} // namespace lua::modules
