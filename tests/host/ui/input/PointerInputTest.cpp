/*
 * Pushes made-up SDL mouse or finger events into the queue, then checks the stage's touch count, a
 * panel's clicks and a gesture's callbacks. One test body serves both devices, with the parameter
 * choosing which events are sent. Pushing only queues an event, so frames must run after it before
 * the expectations can hold.
 */
#include <SDL2/SDL.h>

#include "engine/scene/Screen.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/Stage.h"
#include "host/ui/input/Gestures.h"
#include "support/TestSupport.h"

using namespace Toolkit;

namespace {

/// Feeds the window's event queue, as a desktop's mouse or a touch screen would.
class Pointer {
public:
    // SDL counts subsystem starts, so the destructor's quit takes back just this one. A copy would
    // quit twice for one start, hence the deleted copies.
    explicit Pointer(bool mouse) : m_mouse(mouse) { SDL_InitSubSystem(SDL_INIT_EVENTS); }
    ~Pointer() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;

    /// Points from the top left of the screen.
    void Down(int x, int y) { Send(m_mouse ? SDL_MOUSEBUTTONDOWN : SDL_FINGERDOWN, x, y); }
    void Move(int x, int y) { Send(m_mouse ? SDL_MOUSEMOTION : SDL_FINGERMOTION, x, y); }
    void Up(int x, int y) { Send(m_mouse ? SDL_MOUSEBUTTONUP : SDL_FINGERUP, x, y); }

private:
    void Send(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (!m_mouse) {
            // Down, move and up carry the same id, which makes them one finger's touch.
            event.tfinger.fingerId = 3;
            // SDL gives finger positions as fractions of the window: x 100 on a width of 1000 is
            // sent as 0.1. Mouse events below take the pixels as they are.
            event.tfinger.x = static_cast<float>(x) / static_cast<float>(Screen::width());
            event.tfinger.y = static_cast<float>(y) / static_cast<float>(Screen::height());
        } else if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            // A press also brings the pointer there first, as a real mouse has.
            Send(SDL_MOUSEMOTION, x, y);
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = x;
            event.button.y = y;
        }
        // ASSERT leaves only Send, not the test that called it, and it needs a function returning
        // void. SDL_PushEvent gives 1 only when the event was queued; 0 means a filter dropped it.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    bool m_mouse;
};

class PointerInput : public testing::TestWithParam<bool> {};

TEST_P(PointerInput, DragsClicksAndLongPressesWork) {
    Pointer pointer(GetParam());
    // Taken before any event is sent, since the flag is static and an earlier run may have set it.
    const bool touchScreen = Stage::touchScreen();
    const Ref<Panel> panel = New<Panel>();
    panel->set_opaque(true);
    panel->SetSize(1000, 600);
    Root::inst().AddChild(*panel);
    int clicks = 0;
    panel->onClick().AddAction([&] { ++clicks; });
    const Ref<TouchGesture> gesture = New<TouchGesture>(*panel);
    int begun = 0;
    int ended = 0;
    int acted = 0;
    gesture->onBegin->AddAction([&] { ++begun; });
    gesture->onEnd->AddAction([&] { ++ended; });
    gesture->onAction->AddAction([&] { ++acted; });

    SCOPED_TRACE("a drag");
    pointer.Down(100, 100);
    test::RunFrames(1);
    for (int x = 150; x <= 400; x += 50) {
        pointer.Move(x, 100);
        test::RunFrames(1);
        EXPECT_EQ(Stage::inst().touchCount(), 1) << "held at " << x;
    }
    pointer.Up(400, 100);
    test::RunFrames(2);
    EXPECT_EQ(std::tuple(begun, ended, acted), std::tuple(1, 1, 1));
    // The press was at 100 and the release at 400, so this is the distance of 300 and not the
    // place 400.
    EXPECT_NEAR(gesture->stagePosition.x, 300.0f, 0.01f) << "the way it travelled";

    SCOPED_TRACE("a click");
    // The drag may have counted as a click too, so the count starts again here.
    clicks = 0;
    pointer.Down(500, 300);
    test::RunFrames(1);
    pointer.Up(500, 300);
    test::RunFrames(1);
    EXPECT_EQ(clicks, 1);

    SCOPED_TRACE("a long press");
    clicks = 0;
    pointer.Down(500, 300);
    for (int frame = 0; frame < 60; ++frame) {
        test::RunFrames(1);
        ASSERT_EQ(Stage::inst().touchCount(), 1) << "still held after " << frame << " frames";
    }
    pointer.Up(500, 300);
    test::RunFrames(1);
    EXPECT_EQ(Stage::inst().touchCount(), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Stage::touchScreen(), GetParam() ? touchScreen : true) << "only a finger makes a touch screen";

    // The callbacks hold references to the counters on this stack, so the gesture and panel must
    // not go on firing once the test returns.
    gesture->Dispose();
    panel->Dispose();
}

// Bool() gives false first, so in the default order the touch run comes before the mouse run.
INSTANTIATE_TEST_SUITE_P(, PointerInput, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Mouse" : "Touch"; });

} // namespace
