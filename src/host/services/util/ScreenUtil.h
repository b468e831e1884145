#pragma once

#include <string>

/// Remembers the native screen size and renders at the share of it that the stored quality level asks for.
class ScreenUtil {
public:
    /// Pixels; set by `Init`.
    static inline int originWidth = 0;
    static inline int originHeight = 0;
    static inline int StandardSize = 1080;
    static inline int DefaultQualityLevel = 3;
    /// The level that means "use the one stored under `QualityRenderScaleKey`".
    static inline int CustomQualityLevel = 10;
    static inline float SuperScale = 1.0f;
    static inline float HighScale = 0.8f;
    static inline float LowScale = 0.7f;
    static inline std::string QualityLevelKey = "QS1_curLevel";
    static inline std::string QualityRenderScaleKey = "QS1_customRenderScaleLevel";

    /// Call it once, before any change of resolution.
    static void Init();
    /// Needs the SDK manager. A failure is logged and leaves the resolution as it is.
    static void InitScreen();
};
