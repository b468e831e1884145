/*
 * Answers the rendering size and the safe area. A size chosen at run time wins over the launch
 * size, and the insets are kept as shares, so the area follows a change of resolution.
 */
#include "engine/scene/Screen.h"

#include "core/Format.h"
#include "engine/scene/Application.h"

namespace {

/// 0 until `SetResolution` is called.
int chosenWidth = 0;
int chosenHeight = 0;

struct {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
} insets;

// Capping at one half keeps opposite insets from overlapping; negative values and NaN become 0.
float Share(float value) {
    return value > 0.0f ? std::min(value, 0.5f) : 0.0f;
}

} // namespace

int Screen::width() {
    return chosenWidth > 0 ? chosenWidth : Application::launch.screenWidth;
}

int Screen::height() {
    return chosenHeight > 0 ? chosenHeight : Application::launch.screenHeight;
}

Rect Screen::safeArea() {
    const auto pixels = [](float share, int size) { return std::round(share * static_cast<float>(size)); };
    const float left = pixels(insets.left, width());
    const float bottom = pixels(insets.bottom, height());
    // Both edges are rounded and then subtracted. With a width of 1000, left 0.1 and right 0.05,
    // the edges are 100 and 950, the width 850.
    return {left, bottom, pixels(1.0f - insets.right, width()) - left, pixels(1.0f - insets.top, height()) - bottom};
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width < 1 || height < 1 || width > MaxSize || height > MaxSize)
        throw RangeError(text::Format("the resolution {0}x{1} is outside 1 to {2}", width, height, MaxSize));
    chosenWidth = width;
    chosenHeight = height;
    Screen::fullScreen = fullScreen;
}

void Screen::NotifySafeInsets(float left, float right, float top, float bottom) {
    insets = {Share(left), Share(right), Share(top), Share(bottom)};
}
