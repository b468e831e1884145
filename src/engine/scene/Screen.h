#pragma once

#include "engine/math/Rect.h"

/// The surface that frames are rendered to. It has a size even without graphics.
class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSleepSetting = -2;
    static constexpr int MaxSize = 16384;

    static inline int sleepTimeout = SystemSleepSetting;
    static inline bool fullScreen = true;
    /// The platform reports these two.
    static inline int refreshRate = 60;
    static inline float dpi = 160.0f;

    /// The rendering resolution, in pixels.
    PROPERTY static int width();
    PROPERTY static int height();
    /// The part that no notch covers, in pixels from the bottom left.
    PROPERTY static Rect safeArea();

    /// Renders at this size from now on; the picture is stretched over the display.
    static void SetResolution(int width, int height, bool fullScreen);
    /// The platform reports the notches, as shares of the width and the height.
    static void NotifySafeInsets(float left, float right, float top, float bottom);
};
