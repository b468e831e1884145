#include "host/ui/extensions/UiExtension.h"

#include "engine/pointer/EventData.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/SwipeGesture.h"
#include "host/ui/input/Gestures.h"

using namespace Toolkit;

void UiExtension::SetInvalidClickOnDrag(Widget& gObject) {
    gObject.onTouchMove().Add([](EventContext& context) {
        if (const Ref<Stage> stage = Stage::Find())
            stage->CancelClick(context.inputEvent->touchId);
    });
}

int UiExtension::GetEventID(const InputEvent& inputEvent) {
    return inputEvent.isMouse ? -1 - inputEvent.button : inputEvent.touchId;
}

int UiExtension::GetTouchID(const PointerEventData& eventData) {
    return eventData.pointerId < 0 ? 0 : eventData.pointerId;
}

void UiExtension::GetTouchPositionXY(Stage& stage, Out<float> x, Out<float> y) {
    const Vector2 position = stage.touchPosition();
    x = position.x;
    y = position.y;
}

void UiExtension::GetTouchPositionXY(Stage& stage, int touchID, Out<float> x, Out<float> y) {
    const Vector2 position = stage.GetTouchPosition(touchID);
    x = position.x;
    y = position.y;
}

void UiExtension::GetDelta(const SwipeGesture& gesture, Out<float> x, Out<float> y) {
    x = gesture.delta.x;
    y = gesture.delta.y;
}

void UiExtension::GetPosition(const SwipeGesture& gesture, Out<float> x, Out<float> y) {
    x = gesture.position.x;
    y = gesture.position.y;
}

void UiExtension::GetVelocity(const SwipeGesture& gesture, Out<float> x, Out<float> y) {
    x = gesture.velocity.x;
    y = gesture.velocity.y;
}

void UiExtension::GetDelta(const TouchGesture& gesture, Out<float> x, Out<float> y) {
    x = gesture.delta.x;
    y = gesture.delta.y;
}

void UiExtension::GetStageDelta(const TouchGesture& gesture, Out<float> x, Out<float> y) {
    x = gesture.stageDelta.x;
    y = gesture.stageDelta.y;
}

void UiExtension::GetPosition(const TouchGesture& gesture, Out<float> x, Out<float> y) {
    x = gesture.position.x;
    y = gesture.position.y;
}

void UiExtension::GetStagePosition(const TouchGesture& gesture, Out<float> x, Out<float> y) {
    x = gesture.stagePosition.x;
    y = gesture.stagePosition.y;
}

void UiExtension::GetVelocity(const TouchGesture& gesture, Out<float> x, Out<float> y) {
    x = gesture.velocity.x;
    y = gesture.velocity.y;
}

void UiExtension::BindBarToGrip(Slider& slider) {
    if (!slider.changeOnClick)
        return;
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
