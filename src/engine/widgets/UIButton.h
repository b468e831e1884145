#pragma once

#include "core/Delegate.h"
#include "engine/widgets/UIWidget.h"

/// Listeners of a button's clicks, called in the order added.
class ButtonClickedEvent : public RefCounted {
public:
    using Listener = Delegate<void()>;

    PROPERTY int listenerCount() const;

    void AddListener(const Listener& listener) { m_listeners += listener; }
    /// Removes every occurrence.
    void RemoveListener(const Listener& listener);
    void RemoveAllListeners() { m_listeners = nullptr; }
    void Invoke() const { m_listeners(); }

private:
    Listener m_listeners;
};

/// A screen area that calls its listeners when a press that began inside it is released inside it. The mouse and
/// touches both press it. It shows a plate of its `color`; a clear colour shows nothing.
class UIButton : public UIWidget {
public:
    NOT_SERIALIZED READONLY Ref<ButtonClickedEvent> onClick = New<ButtonClickedEvent>();
    /// A button that is not interactable takes no clicks.
    bool interactable = true;

    UIButton() : UIWidget(Color(0.1f, 0.1f, 0.15f, 0.75f), Rect(0.0f, 0.0f, 320.0f, 96.0f)) {}

protected:
    void Update() override;
    void OnDisable() override;
    NATIVE_ONLY Ref<Toolkit::Widget> MakeFace() override;

private:
    bool m_pressed = false;
};
