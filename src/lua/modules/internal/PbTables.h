#pragma once

#include <google/protobuf/message.h>

struct lua_State;

/// Messages as Lua tables; docs/lua-modules.md gives the forms.
namespace lua::modules {

namespace protobuf = google::protobuf;

struct PbOptions {
    bool enumAsName = true;
    /// Whether a field that is not on the wire is given its default.
    bool defaults = true;
};

/// Throws `CastError`, naming the field, for a value that does not fit.
void FillMessage(lua_State* L, int tableIndex, protobuf::Message& message);

void PushMessage(lua_State* L, const protobuf::Message& message, PbOptions options);

} // namespace lua::modules
