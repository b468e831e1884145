#pragma once

#include "engine/scene/SceneObject.h"

/// The numbers are what scripts pass.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

/// What lies under a pointer. All zero when nothing does.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    float distance = 0.0f;
    Vector3 worldPosition;
    Vector3 worldNormal;
};

/// What every event's handler is told.
class BaseEventData : public RefCounted {};

/// A step of the keys that move the selection.
class AxisEventData : public BaseEventData {
public:
    Vector2 moveVector;
};

/// The state of one finger or mouse button; the same record serves all its events. Positions are pixels from the
/// bottom left.
class PointerEventData : public BaseEventData {
public:
    /// A finger id, or -1, -2 and -3 for the left, right and middle mouse buttons.
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    /// Since the last frame.
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    /// The object under the pointer, the one that took its press, and the one that takes its drag.
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    /// `pointerEnter` and its ancestors, innermost first.
    List<Ref<SceneObject>> hovered;

    /// Clear it to end the press without a click.
    bool eligibleForClick = false;
    bool dragging = false;
    /// Clear it in `InitializePotentialDrag` to begin the drag at the first move.
    bool useDragThreshold = true;
    /// 2 for the second of two quick presses on one object, and so on; and the unscaled time of the press.
    int clickCount = 0;
    float clickTime = 0.0f;
};
