#pragma once

#include <string>

#include "engine/math/Rect.h"

/// Immediate-mode controls for debugging components, drawn over the user interface.
class DebugGui {
public:
    DebugGui() = delete;

    /// Shows a button in this frame: call it from every `Update` or `LateUpdate`. The rectangle is in pixels from the
    /// top left. True in the frame in which a press that began inside it is released there.
    static bool Button(Rect area, const std::string& caption);
    static void Label(Rect area, const std::string& text);
    /// Gives `value`, or the value under the pointer while a press that began inside the slider lasts.
    static float Slider(Rect area, float value, float min, float max);
};
