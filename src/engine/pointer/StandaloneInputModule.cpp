/*
 * Turns the mouse, touches and keys polled from `Input` into events for scene objects. Each
 * `Process` first serves the selected object with key events, then runs either the mouse or the
 * touch path. Both keep one `PointerEventData` per button or finger in `m_pointers` across frames
 * and take it through raycast, hover, press, drag and release. Handlers run inside these steps and
 * may disable the module, so the loops ask `isActiveAndEnabled` again as they go.
 */
#include "engine/input/Input.h"
#include "engine/pointer/EventHandler.h"
#include "engine/pointer/EventSystem.h"
#include "engine/pointer/PhysicsRaycaster.h"
#include "engine/scene/Time.h"

namespace {

using enum EventTriggerType;
using pointer::FindTaker;
using pointer::Send;

constexpr float kMultiClickSeconds = 0.3f;
constexpr int kMouseButtons = 3;

/// Leaves the objects that are not `target` or above it, and enters those that are.
void Hover(PointerEventData& pointer, const Ref<SceneObject> target) {
    if (target == pointer.pointerEnter)
        return;
    const List<Ref<SceneObject>> before = pointer.hovered ? pointer.hovered : List<Ref<SceneObject>>();
    const List<Ref<SceneObject>> after;
    // Runs from the target up to the root, so inner objects are entered before outer ones. Going
    // from child B to child C of the same parent A, B is left and C entered, while A is in both
    // lists and hears nothing.
    for (Ref<Transform> node = target ? &target->transform() : nullptr; node; node = node->parent())
        after.Add(&node->gameObject());

    for (const Ref<SceneObject>& object : before) {
        if (!after.Contains(object))
            Send(object, PointerExit, pointer);
    }
    // Set between the two loops: exit handlers still find the old target here, enter handlers the
    // new one.
    pointer.pointerEnter = target;
    pointer.hovered = after.Copy();
    for (const Ref<SceneObject>& object : after) {
        if (!before.Contains(object))
            Send(object, PointerEnter, pointer);
    }
}

void EndPress(PointerEventData& pointer) {
    pointer.eligibleForClick = false;
    pointer.pointerPress = nullptr;
}

// Handlers depend on the order: up, click, drop, end of drag. `pointerDrag` and `dragging` are
// cleared last, so a drop handler can still see what is being dragged.
void Release(PointerEventData& pointer) {
    const Ref<SceneObject> under = pointer.pointerCurrentRaycast.gameObject;
    Send(pointer.pointerPress, PointerUp, pointer);
    // The pointer has to be let go over the object that was pressed. A drag taken by another
    // object has cleared the flag by then.
    if (pointer.eligibleForClick && pointer.pointerPress == FindTaker(under, PointerClick))
        Send(pointer.pointerPress, PointerClick, pointer);
    if (pointer.dragging)
        Send(FindTaker(under, Drop), Drop, pointer);
    EndPress(pointer);
    if (pointer.dragging)
        Send(pointer.pointerDrag, EndDrag, pointer);
    pointer.dragging = false;
    pointer.pointerDrag = nullptr;
}

void ContinueDrag(PointerEventData& pointer, int threshold) {
    if (!pointer.pointerDrag || pointer.delta.sqrMagnitude() == 0.0f)
        return;
    if (!pointer.dragging) {
        // With a threshold of 10 and a press at (100, 100), the position (105, 108) is about 9.4
        // away and waits, while (106, 108) is exactly 10 away and starts the drag.
        if (pointer.useDragThreshold &&
            Vector2::Distance(pointer.pressPosition, pointer.position) < static_cast<float>(threshold))
            return;
        Send(pointer.pointerDrag, BeginDrag, pointer);
        pointer.dragging = true;
    }
    // A drag that another object takes ends the press.
    if (pointer.pointerPress != pointer.pointerDrag) {
        Send(pointer.pointerPress, PointerUp, pointer);
        EndPress(pointer);
    }
    Send(pointer.pointerDrag, Drag, pointer);
}

void SendKeys(const Ref<SceneObject>& selected) {
    if (!selected)
        return;
    const auto data = New<AxisEventData>();
    Send(selected, UpdateSelected, *data);
    if (Input::GetButtonDown("Horizontal") || Input::GetButtonDown("Vertical")) {
        data->moveVector = {Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
        Send(selected, Move, *data);
    }
    if (Input::GetButtonDown("Submit"))
        Send(selected, Submit, *data);
    if (Input::GetButtonDown("Cancel"))
        Send(selected, Cancel, *data);
}

bool AnyMouseButtonDown() {
    return Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1) || Input::GetMouseButtonDown(2);
}

} // namespace

void StandaloneInputModule::Process() {
    const Ref<EventSystem> system = GetComponent<EventSystem>();
    if (!system)
        return;
    SendKeys(system->currentSelectedGameObject());
    const Vector2 previous = std::exchange(m_mousePosition, Input::mousePosition());
    // The mouse takes over when it moves or a button goes down, and keeps control while it rests.
    // A touch ends that, and afterwards the mouse must move or click again.
    m_mouseInUse = Input::touchCount() == 0 && (m_mouseInUse || previous != m_mousePosition || AnyMouseButtonDown());
    if (m_mouseInUse)
        ProcessMouse(*system.get());
    else
        ProcessTouches(*system.get());
}

void StandaloneInputModule::OnDisable() {
    for (const auto& [id, pointer] : std::exchange(m_pointers, {}))
        Hover(*pointer, nullptr);
}

Ref<PointerEventData> StandaloneInputModule::MovePointer(int id, Vector2 position) {
    Ref<PointerEventData> pointer = m_pointers.GetOr(id, nullptr);
    if (!pointer) {
        pointer = New<PointerEventData>();
        pointer->pointerId = id;
        pointer->position = position;
        m_pointers.Set(id, pointer);
    }
    // The old position is swapped out as the new one goes in: from (10, 10) to (14, 10) gives (4,
    // 0). A new pointer starts at `position`, so its first delta is zero.
    pointer->delta = position - std::exchange(pointer->position, position);
    return pointer;
}

void StandaloneInputModule::ProcessTouches(EventSystem& system) {
    for (int button = 0; button < kMouseButtons; ++button) {
        if (const Ref<PointerEventData> mouse = m_pointers.GetOr(kMouseLeftId - button, nullptr)) {
            m_pointers.Remove(kMouseLeftId - button);
            // Touches replace the mouse, so its press ends without a click, though `Release` still
            // sends the up and the end of a drag.
            mouse->eligibleForClick = false;
            Release(*mouse);
            Hover(*mouse, nullptr);
        }
    }
    for (const Touch& touch : std::vector(Input::touches())) {
        if (!isActiveAndEnabled())
            return;
        const Ref<PointerEventData> pointer = MovePointer(touch.fingerId, touch.position);
        const bool cancelled = touch.phase == TouchPhase::Canceled;
        pointer->pointerCurrentRaycast = cancelled ? RaycastResult() : PhysicsRaycaster::RaycastScene(touch.position);
        if (cancelled || touch.phase == TouchPhase::Ended) {
            Release(*pointer);
            Hover(*pointer, nullptr);
            // When a handler has disabled the module, `OnDisable` has already emptied the map.
            if (isActiveAndEnabled())
                m_pointers.Remove(touch.fingerId);
            continue;
        }
        Hover(*pointer, pointer->pointerCurrentRaycast.gameObject);
        if (touch.phase == TouchPhase::Began)
            Press(system, *pointer);
        ContinueDrag(*pointer, system.pixelDragThreshold);
    }
}

void StandaloneInputModule::ProcessMouse(EventSystem& system) {
    // One raycast serves all the buttons; only the left one's pointer hovers and scrolls, so
    // objects get these events once.
    const RaycastResult under = PhysicsRaycaster::RaycastScene(m_mousePosition);
    for (int button = 0; button < kMouseButtons && isActiveAndEnabled(); ++button) {
        const Ref<PointerEventData> pointer = MovePointer(kMouseLeftId - button, m_mousePosition);
        pointer->button = static_cast<PointerButton>(button);
        pointer->scrollDelta = Input::mouseScrollDelta();
        pointer->pointerCurrentRaycast = under;
        if (button == 0)
            Hover(*pointer, under.gameObject);
        if (Input::GetMouseButtonDown(button))
            Press(system, *pointer);
        if (Input::GetMouseButtonUp(button))
            Release(*pointer);
        ContinueDrag(*pointer, system.pixelDragThreshold);
        if (button == 0 && pointer->scrollDelta.sqrMagnitude() > 0.0f)
            Send(FindTaker(under.gameObject, Scroll), Scroll, *pointer);
    }
}

void StandaloneInputModule::Press(EventSystem& system, PointerEventData& pointer) {
    const Ref<SceneObject> under = pointer.pointerCurrentRaycast.gameObject;
    pointer.eligibleForClick = true;
    pointer.dragging = false;
    pointer.useDragThreshold = true;
    pointer.delta = Vector2::zero;
    pointer.pressPosition = pointer.position;
    pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
    if (FindTaker(under, Select) != system.currentSelectedGameObject())
        system.SetSelectedGameObject(nullptr);

    const Ref<SceneObject> down = FindTaker(under, PointerDown);
    pointer.pointerPress = down ? down : FindTaker(under, PointerClick);
    pointer.clickTime = Time::unscaledTime();
    // The gap runs from the previous press, not the first: presses at 1.0, 1.2 and 1.4 s count 1,
    // 2, 3, and one at 1.8 s starts again at 1. Unscaled time keeps this independent of the time
    // scale.
    const bool again =
        m_lastPressed.Lock() == pointer.pointerPress && pointer.clickTime - m_lastPressTime < kMultiClickSeconds;
    pointer.clickCount = m_pressCount = again ? m_pressCount + 1 : 1;
    m_lastPressed = pointer.pointerPress;
    m_lastPressTime = pointer.clickTime;

    Send(down, PointerDown, pointer);
    pointer.pointerDrag = FindTaker(under, Drag);
    // `useDragThreshold` is already true, so a handler can switch it off here to have the drag
    // begin at the first movement.
    Send(pointer.pointerDrag, InitializePotentialDrag, pointer);
}
