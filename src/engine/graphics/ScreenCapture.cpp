/*
 * Copies pixels of the screen surface into memory and hands them on as a PNG file, a texture or
 * one colour. Each path ends in `ReadScreen`, which asks the device for a rectangle only while it
 * is open and otherwise returns the zeroed buffer.
 */
#include "engine/graphics/ScreenCapture.h"

#include "core/Error.h"
#include "core/File.h"
#include "engine/graphics/internal/Device.h"
#include "engine/scene/Application.h"
#include "engine/scene/Screen.h"

namespace {

/// The screen's pixels, opaque; black without graphics.
Bytes ReadScreen(int x, int y, int width, int height) {
    // The cast comes first, so the whole product is computed in `size_t` and not in `int`.
    Bytes rgba(static_cast<size_t>(width) * height * 4, 0);
    if (gpu::device::IsOpen())
        gpu::device::ReadSurface(gpu::device::ScreenColor(), x, y, width, height, rgba);
    // Alpha is each fourth byte from index 3, and is overwritten whatever the surface held.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return rgba;
}

} // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    if (path.empty())
        throw ArgumentError("a screenshot needs a path");
    const std::string target = path.front() == '/' ? path : file::Join(Application::persistentDataPath(), path);
    const Ref<Texture2D> texture = CaptureScreenshotAsTexture();
    file::WriteAtomically(target, texture->EncodeToPNG());
}

Ref<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    image::Pixels pixels;
    pixels.width = Screen::width();
    pixels.height = Screen::height();
    pixels.rgba = ReadScreen(0, 0, pixels.width, pixels.height);
    return Texture2D::FromPixels(std::move(pixels));
}

Color ScreenCapture::GetPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= Screen::width() || y >= Screen::height())
        throw RangeError("(" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the screen of " +
                         std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()));
    const Bytes rgba = ReadScreen(x, y, 1, 1);
    // Byte 51 gives 0.2 and byte 255 gives 1.0.
    return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, 1.0f};
}
