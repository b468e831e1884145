/*
 * Runs the standard input pass and then sends two extra events from the pointer records it left:
 * hover for the object under the left mouse pointer, and pressing for the object a pointer holds
 * down. The accessors look up the same m_pointers table, and CancelAllClick edits its records in
 * place.
 */
#include "host/ui/triggers/OverrideInputModule.h"

#include "engine/pointer/EventHandler.h"
#include "host/ui/triggers/PointerHandlers.h"

void OverrideInputModule::Process() {
    // The base pass comes first, so that the events below use this frame's pointerEnter and
    // pointerPress.
    StandaloneInputModule::Process();
    if (!isActiveAndEnabled())
        return;
    if (const Ref<PointerEventData> mouse = GetLeftPointerData()) {
        pointer::ForEachHandler<IPointerHoverHandler>(mouse->pointerEnter, [&](IPointerHoverHandler& handler) {
            CustomExecuteEvents::pointerHoverHandler(handler, *mouse);
        });
    }
    for (const auto& entry : m_pointers) {
        PointerEventData& data = *entry.second;
        pointer::ForEachHandler<IPointerPressingHandler>(data.pointerPress, [&](IPointerPressingHandler& handler) {
            CustomExecuteEvents::pointerPressingHandler(handler, data);
        });
    }
}

Ref<PointerEventData> OverrideInputModule::GetPointerData(int id) const {
    // Null for an id without a record, hence the test on the mouse record in Process.
    return m_pointers.GetOr(id, nullptr);
}

Ref<PointerEventData> OverrideInputModule::GetLeftPointerData() const {
    return GetPointerData(kMouseLeftId);
}

Ref<PointerEventData> OverrideInputModule::GetRightPointerData() const {
    return GetPointerData(kMouseRightId);
}

Ref<PointerEventData> OverrideInputModule::GetMiddlePointerData() const {
    return GetPointerData(kMouseMiddleId);
}

void OverrideInputModule::CancelAllClick() {
    for (const auto& [id, data] : m_pointers)
        data->eligibleForClick = false;
}
