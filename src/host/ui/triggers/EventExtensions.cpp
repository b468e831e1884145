/*
 * Unpacks pointer events, touches and callback events into plain values through stateless static
 * helpers. The vector getters go through the Split overloads and write to the caller's numbers,
 * while the other getters return a fallback when there is nothing to read.
 */
#include "host/ui/triggers/EventExtensions.h"

#include "engine/input/Input.h"

namespace {

void Split(Vector2 value, float& x, float& y) {
    x = value.x;
    y = value.y;
}

void Split(Vector3 value, float& x, float& y, float& z) {
    // The vector converts to its two-dimensional form here, which leaves only z to copy.
    Split(value, x, y);
    z = value.z;
}

} // namespace

void EventExtensions::GetDelta(const Ref<PointerEventData>& eventData, InOut<float> x, InOut<float> y) {
    if (eventData)
        Split(eventData->delta, x, y);
}

void EventExtensions::GetScrollDelta(const Ref<PointerEventData>& eventData, InOut<float> x, InOut<float> y) {
    if (eventData)
        Split(eventData->scrollDelta, x, y);
}

void EventExtensions::GetPosition(const Ref<PointerEventData>& eventData, InOut<float> x, InOut<float> y) {
    if (eventData)
        Split(eventData->position, x, y);
}

void EventExtensions::GetPressPosition(const Ref<PointerEventData>& eventData, InOut<float> x, InOut<float> y) {
    if (eventData)
        Split(eventData->pressPosition, x, y);
}

void EventExtensions::GetWorldPosition(const Ref<PointerEventData>& eventData, InOut<float> x, InOut<float> y,
                                       InOut<float> z) {
    if (eventData)
        Split(eventData->pointerCurrentRaycast.worldPosition, x, y, z);
}

void EventExtensions::GetWorldNormal(const Ref<PointerEventData>& eventData, InOut<float> x, InOut<float> y,
                                     InOut<float> z) {
    if (eventData)
        Split(eventData->pointerCurrentRaycast.worldNormal, x, y, z);
}

Ref<SceneObject> EventExtensions::GetCurrentRaycastObject(const Ref<PointerEventData>& eventData) {
    return eventData ? eventData->pointerCurrentRaycast.gameObject : nullptr;
}

float EventExtensions::GetCurrentRaycastDistance(const Ref<PointerEventData>& eventData) {
    // A result of 0 can mean either no event data or a distance of zero.
    return eventData ? eventData->pointerCurrentRaycast.distance : 0.0f;
}

int EventExtensions::GetButton(const Ref<PointerEventData>& eventData) {
    // Without event data the result equals that of the left button, so callers who must tell them
    // apart need to check the data first.
    return eventData ? static_cast<int>(eventData->button) : 0;
}

int EventExtensions::GetInputTouchFingerID(int index) {
    // With two touches, index 1 reads the second and index 2 gives 0. As 0 can also be a real
    // finger id, compare the index with the touch count when the difference matters. The index
    // must not be negative.
    return index < Input::touchCount() ? Input::GetTouch(index).fingerId : 0;
}

bool EventExtensions::IsFingerInTouch(int fingerId) {
    // Searches by id, because a finger's place in the touch list is not its id. No touches give
    // false.
    return std::ranges::any_of(Input::touches(), [&](const Touch& touch) { return touch.fingerId == fingerId; });
}

void EventExtensions::RemoveAllAndRelease(CallbackEvent& event) {
    event.RemoveAllListeners();
}

void EventExtensions::ReleaseUnusedListeners(CallbackEvent& event) {
    event.Compact();
}
