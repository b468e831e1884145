#pragma once

#include "engine/pointer/EventTrigger.h"

/// Reads pointer data as plain numbers. Without event data, by-reference numbers stay as they are.
class EventExtensions {
public:
    EXTENSION static void GetDelta(const Ref<PointerEventData>& eventData, InOut<float> x, InOut<float> y);
    EXTENSION static void GetScrollDelta(const Ref<PointerEventData>& eventData, InOut<float> x, InOut<float> y);
    EXTENSION static void GetPosition(const Ref<PointerEventData>& eventData, InOut<float> x, InOut<float> y);
    EXTENSION static void GetPressPosition(const Ref<PointerEventData>& eventData, InOut<float> x, InOut<float> y);

    /// These describe what lies under the pointer.
    EXTENSION static void GetWorldPosition(const Ref<PointerEventData>& eventData, InOut<float> x, InOut<float> y,
                                           InOut<float> z);
    EXTENSION static void GetWorldNormal(const Ref<PointerEventData>& eventData, InOut<float> x, InOut<float> y,
                                         InOut<float> z);
    EXTENSION static Ref<SceneObject> GetCurrentRaycastObject(const Ref<PointerEventData>& eventData);
    EXTENSION static float GetCurrentRaycastDistance(const Ref<PointerEventData>& eventData);
    /// 0 left, 1 right, 2 middle.
    EXTENSION static int GetButton(const Ref<PointerEventData>& eventData);

    /// 0 when there are not that many touches.
    static int GetInputTouchFingerID(int index);
    static bool IsFingerInTouch(int fingerId);

    EXTENSION static void RemoveAllAndRelease(CallbackEvent& event);
    /// Makes the event rebuild its list of listeners now.
    EXTENSION static void ReleaseUnusedListeners(CallbackEvent& event);
};
