#pragma once

#include <string>

#include "core/Delegate.h"

class Shader;

namespace Toolkit {

/// A bar is never drawn for content that fits.
enum class ScrollBarDisplay { Visible, WhileMoving, Hidden };

/// The toolkit's defaults.
class Config {
public:
    Config() = delete;

    static inline std::string defaultFont = "System";
    static inline ScrollBarDisplay defaultScrollBarDisplay = ScrollBarDisplay::WhileMoving;
    /// Pixels that a finger moves before it counts as dragging.
    static inline int touchDragSensitivity = 10;
    /// A touch that has strayed by more pixels than this does not click.
    static inline int clickTolerance = 50;
    /// Finds the shader that a widget names; without it the engine's shaders are searched.
    static inline Delegate<Ref<Shader>(std::string)> shaderLookup;
};

/// Counts the toolkit's work.
class Statistics {
public:
    Statistics() = delete;

    /// Since the start.
    static inline int64_t textLayouts = 0;
    static inline int64_t panelLayouts = 0;
    static inline int64_t meshBuilds = 0;
    static inline int64_t repaints = 0;
    /// That the widgets take as they are now.
    static inline int drawCalls = 0;
};

} // namespace Toolkit
