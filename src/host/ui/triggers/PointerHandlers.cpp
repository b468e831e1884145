/*
 * Both functions wrap the event data in a Variant and cast it to PointerEventData before they call
 * the handler, so the handler does not run when the cast throws.
 */
#include "host/ui/triggers/PointerHandlers.h"

void CustomExecuteEvents::pointerHoverHandler(IPointerHoverHandler& handler, BaseEventData& eventData) {
    handler.OnPointerHover(Variant(eventData).As<PointerEventData>());
}

void CustomExecuteEvents::pointerPressingHandler(IPointerPressingHandler& handler, BaseEventData& eventData) {
    handler.OnPointerPressing(Variant(eventData).As<PointerEventData>());
}
