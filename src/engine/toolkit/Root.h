#pragma once

#include "engine/toolkit/Panel.h"

namespace Toolkit {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// Which side of the design resolution the screen is fitted to; with `WidthOrHeight` all of the design shows.
enum class ScreenMatchMode { WidthOrHeight, Width, Height };

/// Decides how many pixels a UI unit has.
class ContentScaler {
public:
    ContentScaler() = delete;

    static inline ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    static inline ScreenMatchMode screenMatchMode = ScreenMatchMode::WidthOrHeight;
    static inline Vector2 designResolution{1280.0f, 720.0f};
    /// When false, the design is turned to the screen's orientation first.
    static inline bool ignoreOrientation = false;

    PROPERTY static float scaleFactor();
    /// Works `scaleFactor` out from the fields above. The stage does so whenever the screen changes.
    static void Apply();
};

/// The panel that fills the screen, in UI units.
class Root : public Panel {
public:
    /// Made on first use.
    PROPERTY static Root& inst();

    /// Takes the content scaler's factor as its scale, and the screen's size in UI units, rounded up.
    void ApplyContentScale();

private:
    Root() = default;
};

} // namespace Toolkit
