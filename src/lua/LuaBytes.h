#pragma once

#include "core/Bytes.h"
#include "core/Markers.h"

/// `CS.Bytes(s)` picks the overload that takes bytes where another takes text.
struct SCRIPT_NAME("Bytes") LuaBytes {
    explicit LuaBytes(const Bytes& bytes = {}) : data(bytes) {}

    READONLY Bytes data;
};
