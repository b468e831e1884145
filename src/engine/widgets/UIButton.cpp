/*
 * Polls the mouse once a frame and turns a press and release inside the same rectangle into one
 * `onClick`. `m_pressed` carries the press from the frame it began to the frame it ends. Turning
 * off `interactable` or disabling the component drops it, so a later release does nothing.
 */
#include "engine/widgets/UIButton.h"

#include "engine/input/Input.h"
#include "engine/scene/Screen.h"
#include "engine/toolkit/Shape.h"

namespace {

/// The pointer in screen pixels from the top left.
Vector2 Pointer() {
    const Vector3 position = Input::mousePosition();
    // Mouse positions count up from the bottom: at a height of 1080, y 1000 becomes 80.
    return {position.x, static_cast<float>(Screen::height()) - position.y};
}

} // namespace

int ButtonClickedEvent::listenerCount() const {
    return static_cast<int>(delegates::Handlers(m_listeners.shared()).size());
}

void ButtonClickedEvent::RemoveListener(const Listener& listener) {
    // The count is read once, so the loop ends even when the listener was never added.
    for (int remaining = listenerCount(); remaining > 0; --remaining)
        m_listeners -= listener;
}

void UIButton::Update() {
    if (!interactable) {
        m_pressed = false;
        return;
    }
    if (Input::GetMouseButtonDown(0))
        m_pressed = rect().Contains(Pointer());
    if (!Input::GetMouseButtonUp(0) || !m_pressed)
        return;
    m_pressed = false;
    if (!rect().Contains(Pointer()))
        return;
    // The local reference keeps the event alive if a listener destroys the button.
    const Ref<ButtonClickedEvent> listeners = onClick;
    if (listeners)
        listeners->Invoke();
}

void UIButton::OnDisable() {
    m_pressed = false;
    UIWidget::OnDisable();
}

Ref<Toolkit::Widget> UIButton::MakeFace() {
    const Ref<Toolkit::Shape> plate = New<Toolkit::Shape>();
    plate->set_cornerRadius(12.0f);
    return plate;
}
