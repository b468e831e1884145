#pragma once

#include <string_view>

#include "core/Error.h"
#include "lua/LuaReference.h"

namespace presets {

/// One field of a preset's table, read by `read(table, key)`; an error names the key.
template <class Reader>
auto Field(LuaTable& table, std::string_view key, Reader&& read) {
    try {
        return read(table, key);
    } catch (const Error& error) {
        throw FormatError("the camera data's key \"" + std::string(key) + "\": " + error.what());
    }
}

} // namespace presets
