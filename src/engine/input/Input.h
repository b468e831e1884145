#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

/// Touches, mouse and keys, as they stood at the start of the frame. Positions are pixels from the bottom left. A
/// press and its release never fall in the same frame.
class Input {
public:
    /// Whether the first finger also acts as the mouse with its button 0.
    static inline bool simulateMouseWithTouches = true;
    /// When false, a finger that comes down while another is on the screen is ignored.
    static inline bool multiTouchEnabled = true;

    PROPERTY static int touchCount();
    PROPERTY static const std::vector<Touch>& touches();
    /// Throws `RangeError` for an index outside `touchCount`.
    static Touch GetTouch(int index);

    PROPERTY static Vector3 mousePosition();
    /// Notches of the wheel in this frame; y is positive away from the user.
    PROPERTY static Vector2 mouseScrollDelta();
    /// 0 is left, 1 right and 2 middle; others are never pressed.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Pressed in this frame, or repeated because it is held: for editing text.
    static bool GetKeyRepeat(KeyCode key);
    PROPERTY static bool anyKey();
    PROPERTY static bool anyKeyDown();
    /// The text typed in this frame, with "\b" for a backspace and "\n" for a return.
    PROPERTY static const std::string& inputString();
    /// What an input method is still putting together.
    PROPERTY static const std::string& compositionString();

    /// "Horizontal" and "Vertical" (arrows and WASD, from -1 to 1), "Mouse X", "Mouse Y", "Mouse ScrollWheel", the
    /// buttons "Fire1" to "Fire3", "Jump", "Submit" and "Cancel", and what `DefineAxis` adds. Keys move the plain value
    /// by 3 a second and the raw one at once. An unknown name throws `ArgumentError`.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    /// A button is an axis whose raw value is not 0.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    /// Adds or replaces an axis. `speed` is how far the plain value moves in a second.
    static void DefineAxis(const std::string& name, const std::vector<KeyCode>& positive,
                           const std::vector<KeyCode>& negative, float speed = 3.0f);

    /// These report input as the platform does; it takes effect from the next frame. A finger stays down, as
    /// `Stationary`, until it is ended.
    static void SimulateTouch(int fingerId, TouchPhase phase, float x, float y);
    static void SimulateMouseMove(float x, float y);
    static void SimulateMouseButton(int button, bool pressed);
    static void SimulateScroll(float x, float y);
    static void SimulateKey(KeyCode key, bool pressed);
    static void SimulateText(const std::string& text);
    static void SimulateComposition(const std::string& text);
    /// Holds both values of an axis at `value`, as a stick does; 0 gives it back to its keys. An unknown name is added.
    static void SimulateAxis(const std::string& name, float value);
    /// Lets go of every key, button and finger.
    static void ResetInputAxes();
};
