/*
 * Turns simulated input events into a snapshot that stays steady for a frame and that the Input
 * queries read. Most Simulate functions append to a queue; Step, registered for the input phase,
 * clears the last frame's changes, replays the queue through Apply and then recomputes the axes.
 * An event that would change the same key, button or finger a second time in one frame goes back
 * to the queue, so a quick press is still seen. Everything lives in the one State that Current
 * returns, which has no lock, so these calls must not overlap across threads.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "core/Error.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

namespace {

/// The mouse moves an axis by this much a pixel, and the wheel by this much a notch.
constexpr float MouseSensitivity = 0.1f;
// Fast enough to skip the easing: a frame of 0.016 seconds gives a step of 16, which UpdateAxes
// clamps to a full 1.
constexpr float ButtonSpeed = 1000.0f;
constexpr int MouseButtons = 3;

// An axis keeps two results: value eases towards its target at speed units a second, while raw
// jumps there at once. previousRaw is raw from the frame before, which GetButtonDown and
// GetButtonUp compare. When held is set, it replaces what the keys or the mouse say.
struct Axis {
    std::vector<KeyCode> positive;
    std::vector<KeyCode> negative;
    float speed = 3.0f;
    /// For the mouse axes: which of them it is, 0 for a key axis.
    int mouse = 0;
    float value = 0.0f;
    float raw = 0.0f;
    float previousRaw = 0.0f;
    std::optional<float> held;
};

// The kind decides what the fields mean: code is a key code, a button number or a finger id, and
// position is a place for moves and touches but an amount for scrolling.
struct Event {
    enum class Kind { Key, Button, Move, Scroll, Touch, Text, Composition } kind;
    int code = 0;
    bool pressed = false;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    std::string text;
};

struct Finger {
    Touch touch;
    float lastTime = 0.0f;
    Vector2 tapPosition;
};

// Keys, buttons, the mouse position and the composition last until an event changes them. The
// Down, Up and Repeated members, the deltas and the text belong to one frame and are emptied by
// Step.
struct State {
    std::vector<Event> pending;

    std::set<int> keys;
    std::set<int> keysDown;
    std::set<int> keysUp;
    std::set<int> keysRepeated;

    bool buttons[MouseButtons] = {};
    bool buttonsDown[MouseButtons] = {};
    bool buttonsUp[MouseButtons] = {};
    Vector2 mouse;
    Vector2 mouseDelta;
    Vector2 scroll;

    std::vector<Touch> touches;
    /// The finger that acts as the mouse, or -1.
    int mouseFinger = -1;
    /// When and where the last tap of each finger slot ended, to count double taps.
    float lastTapTime = -10.0f;
    Vector2 lastTapPosition;
    int lastTapCount = 0;
    // Fingers that came down beside another one while multi-touch was off. Their moves are dropped
    // until they lift.
    std::set<int> ignoredFingers;

    std::string text;
    std::string composition;

    std::map<std::string, Axis, std::less<>> axes;
};

State& Current() {
    static State state = [] {
        State initial;
        auto keys = [](std::initializer_list<KeyCode> list) { return std::vector<KeyCode>(list); };
        initial.axes["Horizontal"] = {keys({KeyCode::RightArrow, KeyCode::D}), keys({KeyCode::LeftArrow, KeyCode::A})};
        initial.axes["Vertical"] = {keys({KeyCode::UpArrow, KeyCode::W}), keys({KeyCode::DownArrow, KeyCode::S})};
        // The last number selects the source in UpdateAxes: 1 and 2 for the mouse's x and y, 3 for
        // the wheel. The speed is 0 because mouse axes are not eased.
        initial.axes["Mouse X"] = {{}, {}, 0.0f, 1};
        initial.axes["Mouse Y"] = {{}, {}, 0.0f, 2};
        initial.axes["Mouse ScrollWheel"] = {{}, {}, 0.0f, 3};
        initial.axes["Fire1"] = {keys({KeyCode::LeftControl, KeyCode::Mouse0}), {}, ButtonSpeed};
        initial.axes["Fire2"] = {keys({KeyCode::LeftAlt, KeyCode::Mouse1}), {}, ButtonSpeed};
        initial.axes["Fire3"] = {keys({KeyCode::LeftShift, KeyCode::Mouse2}), {}, ButtonSpeed};
        initial.axes["Jump"] = {keys({KeyCode::Space}), {}, ButtonSpeed};
        initial.axes["Submit"] = {keys({KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space}), {}, ButtonSpeed};
        initial.axes["Cancel"] = {keys({KeyCode::Escape}), {}, ButtonSpeed};
        return initial;
    }();
    return state;
}

bool ValidButton(int button) {
    return button >= 0 && button < MouseButtons;
}

int MouseKey(int button) {
    return static_cast<int>(KeyCode::Mouse0) + button;
}

// Mouse buttons have key codes too, but their state is in the buttons array, so those codes are
// turned into an index. This is what lets an axis list Mouse0 beside ordinary keys.
bool Held(const State& state, KeyCode key) {
    const int code = static_cast<int>(key);
    if (code >= MouseKey(0) && code < MouseKey(MouseButtons))
        return state.buttons[code - MouseKey(0)];
    return state.keys.contains(code);
}

const Axis& FindAxis(std::string_view name) {
    const State& state = Current();
    const auto found = state.axes.find(name);
    if (found == state.axes.end())
        throw ArgumentError("no input axis is named \"" + std::string(name) + "\"");
    // The reference stays good when other axes are added, since a map does not move its elements.
    return found->second;
}

// The pointer goes into a vector, so adding or removing a touch makes it invalid.
Touch* FindTouch(State& state, int fingerId) {
    for (Touch& touch : state.touches)
        if (touch.fingerId == fingerId)
            return &touch;
    return nullptr;
}

// Sets the Down or Up flag only on a real change, so repeating the current state reports nothing.
void SetMouseButton(State& state, int button, bool pressed) {
    if (state.buttons[button] == pressed)
        return;
    state.buttons[button] = pressed;
    (pressed ? state.buttonsDown : state.buttonsUp)[button] = true;
}

/// Applies one event; false when it must wait for the next frame, because what it changes already changed.
bool Apply(State& state, const Event& event, std::set<std::pair<int, int>>& changed) {
    // The set holds pairs of a group and a code: 0 for keys, 1 for buttons, 2 for fingers. If a
    // key is pressed and released within one frame, the press puts {0, code} in the set and the
    // release finds it there and returns false. GetKeyDown is then true in this frame and GetKeyUp
    // in the next.
    switch (event.kind) {
    case Event::Kind::Key: {
        const bool held = state.keys.contains(event.code);
        // A press of a key already held is a repeat. It does not enter the changed set, so it
        // neither waits nor delays a later release.
        if (held && event.pressed) {
            state.keysRepeated.insert(event.code);
            return true;
        }
        if (held == event.pressed)
            return true;
        if (!changed.insert({0, event.code}).second)
            return false;
        if (event.pressed) {
            state.keys.insert(event.code);
            state.keysDown.insert(event.code);
            // The first press counts as a repeat as well, so GetKeyRepeat alone is enough for code
            // that acts on both.
            state.keysRepeated.insert(event.code);
        } else {
            state.keys.erase(event.code);
            state.keysUp.insert(event.code);
        }
        return true;
    }
    case Event::Kind::Button:
        if (state.buttons[event.code] == event.pressed)
            return true;
        if (!changed.insert({1, event.code}).second)
            return false;
        SetMouseButton(state, event.code, event.pressed);
        return true;
    case Event::Kind::Move:
        // Moves add up over the frame: from x 10 to 15 and then to 12 gives 5 - 3 = 2.
        state.mouseDelta += event.position - state.mouse;
        state.mouse = event.position;
        return true;
    case Event::Kind::Scroll:
        state.scroll += event.position;
        return true;
    case Event::Kind::Text:
        state.text += event.text;
        return true;
    case Event::Kind::Composition:
        // Replaces the former text instead of adding to it, and Step leaves it alone, so it stays
        // until the next composition event; an empty one clears it.
        state.composition = event.text;
        return true;
    case Event::Kind::Touch: {
        const int finger = event.code;
        Touch* touch = FindTouch(state, finger);
        const bool ending = event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled;
        if (!touch) {
            // A move of a finger that is neither tracked nor ignored goes on and starts a touch.
            // That happens to a finger still down after ResetInputAxes, which forgets both lists.
            if (event.phase != TouchPhase::Began && !ending && state.ignoredFingers.contains(finger))
                return true;
            // The end of an untracked finger has no touch to close; it just lets that finger be
            // accepted next time.
            if (ending) {
                state.ignoredFingers.erase(finger);
                return true;
            }
            if (!Input::multiTouchEnabled && !state.touches.empty()) {
                state.ignoredFingers.insert(finger);
                return true;
            }
            if (!changed.insert({2, finger}).second)
                return false;
            Touch began;
            began.fingerId = finger;
            began.position = event.position;
            began.phase = TouchPhase::Began;
            const float now = Time::unscaledTime();
            // A touch that starts 0.2 seconds after the last tap ended and 10 units away continues
            // the series, so a count of 1 becomes 2. After 0.3 seconds, or 30 units away, the
            // count starts afresh.
            if (now - state.lastTapTime < 0.3f && (event.position - state.lastTapPosition).magnitude() < 30.0f)
                began.tapCount = state.lastTapCount + 1;
            state.touches.push_back(began);
            // The first finger drives the mouse until it lifts. Another finger that is already
            // down does not take over then; the next new touch does.
            if (state.mouseFinger < 0 && Input::simulateMouseWithTouches) {
                state.mouseFinger = finger;
                state.mouseDelta += event.position - state.mouse;
                state.mouse = event.position;
                if (!state.buttons[0])
                    SetMouseButton(state, 0, true);
            }
            return true;
        }
        if (ending) {
            // A touch that began in this frame is already in the set, so its end waits and the
            // touch is visible as Began for a frame. Moves are not recorded there and do not delay
            // the end.
            if (!changed.insert({2, finger}).second)
                return false;
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            touch->phase = event.phase;
            // A canceled touch is not a tap and leaves the tap series as it was.
            if (event.phase == TouchPhase::Ended) {
                state.lastTapTime = Time::unscaledTime();
                state.lastTapPosition = event.position;
                state.lastTapCount = touch->tapCount;
            }
            if (state.mouseFinger == finger) {
                state.mouseFinger = -1;
                state.mouse = event.position;
                SetMouseButton(state, 0, false);
            }
            return true;
        }
        // The finger came down again in the frame in which it ended. The new touch waits until the
        // next Step has removed the old one.
        if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
            return false;
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        // Began is kept for its whole frame, even if the finger moves. Otherwise the frame's total
        // counts: 3 units out and 3 back leave the touch Stationary. A second Began for a tracked
        // finger is handled here as a move.
        if (touch->phase != TouchPhase::Began)
            touch->phase = touch->deltaPosition == Vector2() ? TouchPhase::Stationary : TouchPhase::Moved;
        if (state.mouseFinger == finger) {
            state.mouseDelta += event.position - state.mouse;
            state.mouse = event.position;
        }
        return true;
    }
    default:
        return true;
    }
}

void UpdateAxes(State& state, float seconds) {
    for (auto& [name, axis] : state.axes) {
        // Saved before raw changes, and on each path including held and mouse axes, because the
        // button queries need both frames.
        axis.previousRaw = axis.raw;
        if (axis.held) {
            axis.raw = axis.value = *axis.held;
            continue;
        }
        if (axis.mouse != 0) {
            const float delta = axis.mouse == 1   ? state.mouseDelta.x
                                : axis.mouse == 2 ? state.mouseDelta.y
                                                  : state.scroll.y;
            // Not scaled by the frame time, as the delta is already the movement of this frame,
            // and not clamped: 20 pixels give 2.
            axis.raw = axis.value = delta * MouseSensitivity;
            continue;
        }
        float target = 0.0f;
        // Several keys on one side count once, so D with the right arrow is still 1. One key on
        // each side gives 1 - 1 = 0, and the axis eases back to rest.
        for (const KeyCode key : axis.positive)
            if (Held(state, key)) {
                target += 1.0f;
                break;
            }
        for (const KeyCode key : axis.negative)
            if (Held(state, key)) {
                target -= 1.0f;
                break;
            }
        axis.raw = target;
        // At speed 3 and 0.1 seconds a frame the step is 0.3, so a held key takes the value
        // through 0.3, 0.6 and 0.9 to 1.
        const float step = axis.speed * seconds;
        if (target == 0.0f) {
            // The limits at 0 stop it from overshooting: 0.2 with a step of 0.3 ends at 0, not at
            // -0.1.
            axis.value = axis.value > 0.0f ? std::max(0.0f, axis.value - step) : std::min(0.0f, axis.value + step);
        } else {
            // Turning round starts again from rest.
            if (axis.value * target < 0.0f)
                axis.value = 0.0f;
            axis.value = std::clamp(axis.value + target * step, -1.0f, 1.0f);
        }
    }
}

// The order matters. Last frame's changes must go before new events are applied, and the axes come
// last because they read the keys, buttons and deltas those events leave behind.
void Step() {
    State& state = Current();
    state.keysDown.clear();
    state.keysUp.clear();
    state.keysRepeated.clear();
    std::fill(std::begin(state.buttonsDown), std::end(state.buttonsDown), false);
    std::fill(std::begin(state.buttonsUp), std::end(state.buttonsUp), false);
    state.mouseDelta = {};
    state.scroll = {};
    state.text.clear();
    // Ended touches stay listed for the frame in which they end and go here, which also makes room
    // for a waiting touch of the same finger.
    std::erase_if(state.touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : state.touches) {
        // A finger with no event in this frame keeps this phase; Apply changes it on a move or an
        // end.
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
        touch.deltaTime = Time::unscaledDeltaTime();
    }

    // The queue is emptied first because deferred events are put back into it below. They keep
    // their order and stand ahead of whatever is queued after this frame.
    std::vector<Event> events = std::move(state.pending);
    state.pending.clear();
    std::set<std::pair<int, int>> changed;
    std::set<std::pair<int, int>> waiting;
    // Gives the same pairs that Apply records. Moves, scrolling and text have none, as Apply does
    // not defer them.
    auto keyOf = [](const Event& event) -> std::optional<std::pair<int, int>> {
        switch (event.kind) {
        case Event::Kind::Key:
            return std::pair{0, event.code};
        case Event::Kind::Button:
            return std::pair{1, event.code};
        case Event::Kind::Touch:
            return std::pair{2, event.code};
        default:
            return std::nullopt;
        }
    };
    // A press, a release and a press of one key queued together take three frames. The first
    // applies the press, defers the release and marks the key as waiting, so the second press
    // cannot overtake it. The next frame applies the release, and the third the last press.
    for (Event& event : events) {
        const auto key = keyOf(event);
        // What follows a deferred event of the same key, button or finger waits with it.
        if (key && waiting.contains(*key)) {
            state.pending.push_back(std::move(event));
            continue;
        }
        if (!Apply(state, event, changed)) {
            if (key)
                waiting.insert(*key);
            state.pending.push_back(std::move(event));
        }
    }
    UpdateAxes(state, Time::unscaledDeltaTime());
}

const frame::System kInput(frame::Phase::Input, "input", &Step, -100);

void Queue(Event event) {
    Current().pending.push_back(std::move(event));
}

void CheckFinite(float x, float y) {
    // One NaN would spread: later deltas are computed from the stored position, so they would be
    // NaN as well.
    if (!std::isfinite(x) || !std::isfinite(y))
        throw ArgumentError("a position must be finite");
}

} // namespace

// Includes touches that ended in this frame, since they are listed until the next Step.
int Input::touchCount() {
    return static_cast<int>(Current().touches.size());
}

// This is the live list, not a copy: the next Step or ResetInputAxes changes it under the caller.
const std::vector<Touch>& Input::touches() {
    return Current().touches;
}

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& all = Current().touches;
    if (index < 0 || static_cast<size_t>(index) >= all.size())
        throw RangeError("there is no touch " + std::to_string(index) + " (there are " + std::to_string(all.size()) +
                         ")");
    return all[static_cast<size_t>(index)];
}

Vector3 Input::mousePosition() {
    const Vector2 mouse = Current().mouse;
    return {mouse.x, mouse.y, 0.0f};
}

Vector2 Input::mouseScrollDelta() {
    return Current().scroll;
}

// An unknown button reads as not pressed here, while SimulateMouseButton throws for it.
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && Current().buttons[button];
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && Current().buttonsDown[button];
}

bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && Current().buttonsUp[button];
}

namespace {

// Sends the mouse's key codes to the button arrays. Without it the queries below would look in the
// key sets, where SimulateKey does not put those codes.
std::optional<int> ButtonOf(KeyCode key) {
    const int code = static_cast<int>(key);
    if (code >= MouseKey(0) && code < MouseKey(MouseButtons))
        return code - MouseKey(0);
    return std::nullopt;
}

} // namespace

bool Input::GetKey(KeyCode key) {
    return Held(Current(), key);
}

bool Input::GetKeyDown(KeyCode key) {
    if (const auto button = ButtonOf(key))
        return Current().buttonsDown[*button];
    return Current().keysDown.contains(static_cast<int>(key));
}

bool Input::GetKeyUp(KeyCode key) {
    if (const auto button = ButtonOf(key))
        return Current().buttonsUp[*button];
    return Current().keysUp.contains(static_cast<int>(key));
}

bool Input::GetKeyRepeat(KeyCode key) {
    // Mouse buttons do not repeat, so for them this is true just in the frame of the press.
    if (const auto button = ButtonOf(key))
        return Current().buttonsDown[*button];
    return Current().keysRepeated.contains(static_cast<int>(key));
}

bool Input::anyKey() {
    const State& state = Current();
    return !state.keys.empty() ||
           std::any_of(std::begin(state.buttons), std::end(state.buttons), [](bool held) { return held; });
}

bool Input::anyKeyDown() {
    const State& state = Current();
    return !state.keysDown.empty() ||
           std::any_of(std::begin(state.buttonsDown), std::end(state.buttonsDown), [](bool down) { return down; });
}

const std::string& Input::inputString() {
    // What was typed in this frame alone; several text events are joined in order.
    return Current().text;
}

const std::string& Input::compositionString() {
    return Current().composition;
}

float Input::GetAxis(std::string_view name) {
    return FindAxis(name).value;
}

float Input::GetAxisRaw(std::string_view name) {
    return FindAxis(name).raw;
}

bool Input::GetButton(std::string_view name) {
    // Any raw value but zero counts, so a negative key, a mouse movement or a simulated value also
    // holds the button.
    return FindAxis(name).raw != 0.0f;
}

// Looks at the axis as a whole, not at single keys: with LeftControl already holding Fire1,
// pressing Mouse0 keeps raw at 1 and reports no new press.
bool Input::GetButtonDown(std::string_view name) {
    const Axis& axis = FindAxis(name);
    return axis.raw != 0.0f && axis.previousRaw == 0.0f;
}

bool Input::GetButtonUp(std::string_view name) {
    const Axis& axis = FindAxis(name);
    return axis.raw == 0.0f && axis.previousRaw != 0.0f;
}

void Input::DefineAxis(const std::string& name, const std::vector<KeyCode>& positive,
                       const std::vector<KeyCode>& negative, float speed) {
    if (name.empty())
        throw ArgumentError("an axis needs a name");
    // With a speed of 0 the step would be 0 and the value would not follow its keys.
    if (!std::isfinite(speed) || speed <= 0.0f)
        throw ArgumentError("an axis's speed must be positive");
    // Comes after the checks, because the lookup creates a missing axis. An existing one keeps its
    // current value and any simulated one; setting mouse to 0 turns a mouse axis into a key axis.
    Axis& axis = Current().axes[name];
    axis.positive = positive;
    axis.negative = negative;
    axis.speed = speed;
    axis.mouse = 0;
}

void Input::SimulateTouch(int fingerId, TouchPhase phase, float x, float y) {
    CheckFinite(x, y);
    // Checked now so that the error reaches the caller, not the later Step that applies the event.
    // An enum can hold a number that names none of these phases.
    switch (phase) {
    case TouchPhase::Began:
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        break;
    default:
        throw ArgumentError("unknown touch phase " + std::to_string(static_cast<int>(phase)));
    }
    Event event{Event::Kind::Touch};
    event.code = fingerId;
    event.phase = phase;
    event.position = {x, y};
    Queue(std::move(event));
}

void Input::SimulateMouseMove(float x, float y) {
    CheckFinite(x, y);
    Event event{Event::Kind::Move};
    event.position = {x, y};
    Queue(std::move(event));
}

void Input::SimulateMouseButton(int button, bool pressed) {
    // Apply uses the code as an array index without checking it, so the range must be ensured
    // here.
    if (!ValidButton(button))
        throw ArgumentError("mouse buttons are 0, 1 and 2, not " + std::to_string(button));
    Event event{Event::Kind::Button};
    event.code = button;
    event.pressed = pressed;
    Queue(std::move(event));
}

void Input::SimulateScroll(float x, float y) {
    CheckFinite(x, y);
    Event event{Event::Kind::Scroll};
    event.position = {x, y};
    Queue(std::move(event));
}

void Input::SimulateKey(KeyCode key, bool pressed) {
    if (key == KeyCode::None)
        return;
    // Mouse codes are queued as button events, so both ways of simulating a button share one state
    // and one order.
    if (const auto button = ButtonOf(key)) {
        SimulateMouseButton(*button, pressed);
        return;
    }
    Event event{Event::Kind::Key};
    event.code = static_cast<int>(key);
    event.pressed = pressed;
    Queue(std::move(event));
}

void Input::SimulateText(const std::string& text) {
    Event event{Event::Kind::Text};
    event.text = text;
    Queue(std::move(event));
}

void Input::SimulateComposition(const std::string& text) {
    Event event{Event::Kind::Composition};
    event.text = text;
    Queue(std::move(event));
}

// Bypasses the queue but shows in the queries only after the next Step. The value stays until 0
// hands the axis back to its keys or the mouse. An unknown name creates an axis without keys, and
// 2.5 is held as 1.
void Input::SimulateAxis(const std::string& name, float value) {
    if (!std::isfinite(value))
        throw ArgumentError("an axis value must be finite");
    Axis& axis = Current().axes[name];
    if (value == 0.0f)
        axis.held.reset();
    else
        axis.held = std::clamp(value, -1.0f, 1.0f);
}

// Drops queued events and lets go of keys, buttons and touches without reporting them as released.
// previousRaw is cleared with raw, so GetButtonUp does not fire either. Axis definitions and the
// mouse position stay, and a key still physically down counts as newly pressed when its next press
// event arrives.
void Input::ResetInputAxes() {
    State& state = Current();
    state.pending.clear();
    state.keys.clear();
    std::fill(std::begin(state.buttons), std::end(state.buttons), false);
    state.touches.clear();
    state.mouseFinger = -1;
    state.ignoredFingers.clear();
    for (auto& [name, axis] : state.axes) {
        axis.value = axis.raw = axis.previousRaw = 0.0f;
        axis.held.reset();
    }
}
