#include "engine/graphics/ScreenCapture.h"

#include "core/Error.h"
#include "core/File.h"
#include "engine/scene/Application.h"
#include "engine/scene/Screen.h"

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    if (path.empty())
        throw ArgumentError("a screenshot needs a path");
    const std::string target = path.front() == '/' ? path : file::Join(Application::persistentDataPath(), path);
    const Ref<Texture2D> texture = CaptureScreenshotAsTexture();
    file::WriteAtomically(target, texture->EncodeToPNG());
}

Ref<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    // Without graphics the screen is black.
    Ref<Texture2D> texture = New<Texture2D>(Screen::width(), Screen::height(), TextureFormat::RGBA32);
    texture->SetPixels32(
        std::vector<Color32>(static_cast<size_t>(Screen::width()) * Screen::height(), Color32(0, 0, 0, 255)));
    texture->Apply();
    return texture;
}

Color ScreenCapture::GetPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= Screen::width() || y >= Screen::height())
        throw RangeError("(" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the screen of " +
                         std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()));
    return Color::black;
}
