#pragma once

#include "engine/graphics/Texture2D.h"

/// Reads the screen as it is now: during the updates, that is the last frame. Without graphics it is black.
class ScreenCapture {
public:
    /// Writes a PNG file at once. A relative path starts in the data folder.
    static void CaptureScreenshot(const std::string& path);
    static Ref<Texture2D> CaptureScreenshotAsTexture();
    /// sRGB, from the bottom left. Throws `RangeError` outside the screen.
    static Color GetPixel(int x, int y);
};
