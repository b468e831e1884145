#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

/// Lines for inspection, drawn unlit by every camera in the frame in which they are given. Without graphics they are
/// counted and dropped.
class DebugLines {
public:
    DebugLines() = delete;

    static void DrawLine(Vector3 start, Vector3 end, Color color = Color::white);
    /// How many lines this frame has so far.
    PROPERTY static int pendingCount();
};
