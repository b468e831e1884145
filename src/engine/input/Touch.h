#pragma once

#include "engine/math/Vector2.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen in this frame. Positions are pixels from the bottom left.
struct Touch {
    /// The same from `Began` to `Ended`.
    int fingerId = 0;
    Vector2 position;
    /// Since the last frame.
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
    /// 2 for the second of two quick touches at one place, and so on.
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};
