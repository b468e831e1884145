#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

/// A byte array. Scripts see it as a Lua string, so it crosses the boundary as a copy.
using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(std::string_view text) {
    const ByteView view = AsBytes(text);
    return {view.begin(), view.end()};
}
