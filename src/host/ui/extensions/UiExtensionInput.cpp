/*
 * Exposes touch and gesture vectors as separate x and y outputs, and adds touch handlers to
 * widgets. The position, delta and velocity getters all pass through Split. The handlers look up
 * the stage or the grip when the event fires, not when they are registered, and do nothing if it
 * is gone by then.
 */
#include "host/ui/extensions/UiExtension.h"

#include "engine/pointer/EventData.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/SwipeGesture.h"
#include "host/ui/input/Gestures.h"

using namespace Toolkit;

namespace {

/// The two components of a vector, as the scalar forms give them.
void Split(Vector2 value, Out<float> x, Out<float> y) {
    x = value.x;
    y = value.y;
}

} // namespace

void UiExtension::SetInvalidClickOnDrag(Widget& gObject) {
    // Each touch move event cancels the click of that touch, with no minimum distance checked
    // here.
    gObject.onTouchMove().Add([](EventContext& context) {
        if (const Ref<Stage> stage = Stage::Find())
            stage->CancelClick(context.inputEvent->touchId);
    });
}

int UiExtension::GetEventID(const InputEvent& inputEvent) {
    // Mouse buttons map to negative ids, button 0 to -1 and button 1 to -2, which keeps them apart
    // from touch ids of 0 and up.
    return inputEvent.isMouse ? -1 - inputEvent.button : inputEvent.touchId;
}

int UiExtension::GetTouchID(const PointerEventData& eventData) {
    // Negative pointer ids fold into 0, so -1 and 0 both give 0.
    return eventData.pointerId < 0 ? 0 : eventData.pointerId;
}

void UiExtension::GetTouchPositionXY(Stage& stage, Out<float> x, Out<float> y) {
    Split(stage.touchPosition(), x, y);
}

void UiExtension::GetTouchPositionXY(Stage& stage, int touchID, Out<float> x, Out<float> y) {
    Split(stage.GetTouchPosition(touchID), x, y);
}

void UiExtension::GetDelta(const SwipeGesture& gesture, Out<float> x, Out<float> y) {
    Split(gesture.delta, x, y);
}

void UiExtension::GetPosition(const SwipeGesture& gesture, Out<float> x, Out<float> y) {
    Split(gesture.position, x, y);
}

void UiExtension::GetVelocity(const SwipeGesture& gesture, Out<float> x, Out<float> y) {
    Split(gesture.velocity, x, y);
}

void UiExtension::GetDelta(const TouchGesture& gesture, Out<float> x, Out<float> y) {
    Split(gesture.delta, x, y);
}

void UiExtension::GetStageDelta(const TouchGesture& gesture, Out<float> x, Out<float> y) {
    Split(gesture.stageDelta, x, y);
}

void UiExtension::GetPosition(const TouchGesture& gesture, Out<float> x, Out<float> y) {
    Split(gesture.position, x, y);
}

void UiExtension::GetStagePosition(const TouchGesture& gesture, Out<float> x, Out<float> y) {
    Split(gesture.stagePosition, x, y);
}

void UiExtension::GetVelocity(const TouchGesture& gesture, Out<float> x, Out<float> y) {
    Split(gesture.velocity, x, y);
}

void UiExtension::BindBarToGrip(Slider& slider) {
    // The flag is read once, here, so switching it on later does not add the handler.
    if (!slider.changeOnClick)
        return;
    // The slider's own listener holds this handler, so a strong reference would let the slider
    // keep itself alive.
    const Weak<Slider> owner(&slider);
    slider.onTouchBegin().Add([owner](EventContext& context) {
        const Ref<Slider> bar = owner.Lock();
        const Ref<Widget> grip = bar ? bar->GetChild("grip") : nullptr;
        // Not for a touch that began on the grip itself, which has had it.
        if (!grip || context.initiator == Ref<EventDispatcher>(grip))
            return;
        grip->onTouchBegin().Call();
    });
}
