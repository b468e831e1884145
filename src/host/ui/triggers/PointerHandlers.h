#pragma once

#include "engine/pointer/EventData.h"

/// Told every frame while the mouse rests on the object.
class IPointerHoverHandler {
public:
    virtual void OnPointerHover(PointerEventData& eventData) = 0;

protected:
    ~IPointerHoverHandler() = default;
};

/// Told every frame while a pointer is held down on the object.
class IPointerPressingHandler {
public:
    virtual void OnPointerPressing(PointerEventData& eventData) = 0;

protected:
    ~IPointerPressingHandler() = default;
};

/// Hands the two events to a handler. Both throw `CastError` for data that is not a pointer's.
class CustomExecuteEvents {
public:
    static void pointerHoverHandler(IPointerHoverHandler& handler, BaseEventData& eventData);
    static void pointerPressingHandler(IPointerPressingHandler& handler, BaseEventData& eventData);
};
