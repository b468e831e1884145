/*
 * Connects the graphics device and the SDL window to the engine's frame phases: it opens the
 * device at startup, feeds window events to Input, and closes the device at shutdown. The three
 * constants at the end hand these functions to frame::System, each with its phase and an order
 * number; nothing else here calls them. The launch options decide which device is opened, and
 * whether a screenshot is taken before it closes.
 */
#include <SDL.h>

#include "core/Log.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/graphics/internal/Device.h"
#include "engine/input/Input.h"
#include "engine/scene/Application.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Screen.h"

namespace {

void OpenDevice() {
    const LaunchOptions& launch = Application::launch;
    switch (launch.device) {
    case LaunchOptions::Device::Headless:
        gpu::device::Open(gpu::device::Kind::Headless, Screen::width(), Screen::height());
        break;
    case LaunchOptions::Device::Window:
        gpu::device::Open(gpu::device::Kind::Window, Screen::width(), Screen::height());
        break;
    case LaunchOptions::Device::None:
    default:
        break;
    }
    // With Device::None nothing was opened, so there is no name to log.
    if (gpu::device::IsOpen())
        logging::Info("graphics: " + gpu::device::Name());
}

void CloseDevice() {
    // The capture has to come before Close, while there is still a device to read from.
    if (!Application::launch.screenshotPath.empty() && gpu::device::IsOpen())
        logging::Guarded([] { ScreenCapture::CaptureScreenshot(Application::launch.screenshotPath); });
    gpu::device::Close();
}

// Maps an SDL key to the engine's code, or to None for keys it doesn't know. SDL gives printable
// keys their unshifted character as the value, and KeyCode uses the same numbers for them, so a
// cast is enough. Arrows, modifiers and the like have large SDL values and need the table.
KeyCode KeyOf(SDL_Keycode key) {
    if (key >= 'a' && key <= 'z')
        return static_cast<KeyCode>(key);
    if ((key >= ' ' && key <= '@') || (key >= '[' && key <= '`') || key == SDLK_BACKSPACE || key == SDLK_TAB ||
        key == SDLK_RETURN || key == SDLK_ESCAPE || key == SDLK_DELETE)
        return static_cast<KeyCode>(key);
    switch (key) {
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    default:
        // Relies on both enumerations numbering these keys in a row: F5 is four past F1 on either
        // side. The keypad digits below work the same way.
        if (key >= SDLK_F1 && key <= SDLK_F12)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
        if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
        // SDL places keypad 0 after 9, not before 1, so it falls outside the range above.
        if (key == SDLK_KP_0)
            return KeyCode::Keypad0;
        return KeyCode::None;
    }
}

/// The window's events, as the platform's input; window points become screen pixels from the bottom left.
void PumpEvents() {
    // Without SDL's event system, as when no window was opened, there is nothing to poll.
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    // Without a window these stay at the screen's size, so the scale is 1.
    int windowWidth = Screen::width();
    int windowHeight = Screen::height();
    if (window)
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    // Window points and screen pixels differ on high-density displays. For an 800x600 window and a
    // 1600x1200 screen both factors are 2, and the point (100, 50) becomes (200, 1100), since y is
    // turned to count from the bottom. The lower bound of 1 avoids dividing by zero.
    const float sx = static_cast<float>(Screen::width()) / static_cast<float>(std::max(windowWidth, 1));
    const float sy = static_cast<float>(Screen::height()) / static_cast<float>(std::max(windowHeight, 1));
    auto point = [&](float x, float y) { return std::pair{x * sx, static_cast<float>(Screen::height()) - y * sy}; };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            Application::Quit(0);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyOf(event.key.keysym.sym);
            if (key != KeyCode::None)
                Input::SimulateKey(key, event.type == SDL_KEYDOWN);
            // SDL sends no text event for Backspace or Return, so their characters are supplied
            // here. Repeats from a held key pass through too, and so delete or break lines
            // repeatedly.
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE)
                Input::SimulateText("\b");
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_RETURN)
                Input::SimulateText("\n");
            break;
        }
        case SDL_TEXTINPUT:
            Input::SimulateText(event.text.text);
            break;
        case SDL_TEXTEDITING:
            Input::SimulateComposition(event.edit.text);
            break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events with this id. They are skipped here and for
            // buttons, since the finger events below already deliver them.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                const auto [x, y] = point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                Input::SimulateMouseMove(x, y);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID)
                break;
            const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                               : event.button.button == SDL_BUTTON_RIGHT  ? 1
                               : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
            // Buttons other than left, right and middle are dropped.
            if (button >= 0)
                Input::SimulateMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL:
            Input::SimulateScroll(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            // Finger positions run from 0 to 1 across the window, so they are scaled by the screen
            // directly instead of through point. On a screen 1200 high, a y of 0.25 from the top
            // becomes 900 from the bottom.
            Input::SimulateTouch(static_cast<int>(event.tfinger.fingerId), phase,
                                 event.tfinger.x * static_cast<float>(Screen::width()),
                                 (1.0f - event.tfinger.y) * static_cast<float>(Screen::height()));
            break;
        }
        default:
            break;
        }
    }
}

const frame::System kOpen(frame::Phase::Startup, "graphics device", &OpenDevice, -1000);
const frame::System kPump(frame::Phase::Input, "window events", &PumpEvents, -200);
const frame::System kClose(frame::Phase::Shutdown, "graphics device", &CloseDevice, 1000);

} // namespace
