#pragma once

#include "engine/pointer/EventData.h"
#include "engine/scene/Behaviour.h"

class StandaloneInputModule;

/// Runs the input module on its object early in each frame, and knows which object is selected. Of several enabled
/// systems only the first works.
class CALL_ORDER(-1000) EventSystem : public Behaviour {
public:
    /// How far a pressed pointer must move before a drag begins.
    int pixelDragThreshold = 10;

    PROPERTY static Ref<EventSystem> current();
    /// The first enabled module on the object.
    PROPERTY Ref<StandaloneInputModule> currentInputModule() const;
    /// It gets `UpdateSelected` every frame, and `Move`, `Submit` and `Cancel` from the keys.
    PROPERTY Ref<SceneObject> currentSelectedGameObject() const { return m_selected ? m_selected : nullptr; }

    /// Sends `Deselect` and `Select`.
    void SetSelectedGameObject(const Ref<SceneObject>& selected);
    bool IsPointerOverGameObject(int pointerId = -1) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Ref<SceneObject> m_selected;
};

/// Turns touches, the mouse and keys into events.
class StandaloneInputModule : public Behaviour {
public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    /// One frame's events; the event system calls it.
    virtual void Process();

protected:
    void OnDisable() override;

    /// By pointer id. A finger's record ends with its touch.
    Map<int, Ref<PointerEventData>> m_pointers;

private:
    friend class EventSystem;

    Ref<PointerEventData> MovePointer(int id, Vector2 position);
    void ProcessTouches(EventSystem& system);
    void ProcessMouse(EventSystem& system);
    void Press(EventSystem& system, PointerEventData& pointer);

    /// Touches move the mouse too, so it counts only once it has been used by itself.
    bool m_mouseInUse = false;
    Vector2 m_mousePosition;
    Weak<SceneObject> m_lastPressed;
    float m_lastPressTime = 0.0f;
    int m_pressCount = 0;
};
