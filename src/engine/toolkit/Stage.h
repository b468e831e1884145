#pragma once

#include <array>

#include "engine/toolkit/Panel.h"

namespace Toolkit {

/// The top of the widget tree, as large as the screen in pixels. It turns touches and the mouse into events, early in
/// each frame. Its children are the root and the containers of scene panels.
class Stage : public Panel {
public:
    static constexpr int MaxTouches = 5;

    /// Made on first use.
    PROPERTY static Stage& inst();
    /// Whether the latest touch, or the mouse, is on a widget. False while there is no stage.
    PROPERTY static bool isTouchOnUI();
    PROPERTY static bool touchScreen();
    /// Goes up whenever the screen's size changes.
    PROPERTY static int screenSizeVersion();

    /// Touches that are down.
    PROPERTY int touchCount() const;
    PROPERTY Vector2 touchPosition() const { return m_input->position(); }
    /// The latest position when the touch is not down.
    Vector2 GetTouchPosition(int touchId) const;
    std::vector<int> GetTouchIds() const;
    bool IsTouchDown(int touchId) const;
    /// The widget under the latest touch.
    PROPERTY Ref<Widget> touchTarget() const { return m_touchTarget.Lock(); }
    PROPERTY InputEvent& inputEvent() const { return *m_input; }
    /// What a touch at the point would land on.
    Ref<Widget> WidgetAt(Vector2 point);

    /// The touch ends without a click.
    void CancelClick(int touchId);
    void CancelOtherClicks(int touchId);
    void CaptureTouch(int touchId, EventDispatcher& receiver);
    /// Reserves a touch for one drag. False when something else has it.
    NATIVE_ONLY bool ClaimTouch(int touchId);

    /// The widget that gets typed text. It loses the focus when it leaves the stage.
    PROPERTY Ref<Widget> focus() const;
    PROPERTY void set_focus(const Ref<Widget>& value) { m_focus = value; }

    /// The screen's size or safe area has changed, and the root has followed.
    PROPERTY EventListener& onResized() { return Listener("onResized"); }

    /// The stage, if there is one.
    NATIVE_ONLY static Ref<Stage> Find();
    /// The stage's two turns in a frame.
    NATIVE_ONLY void ProcessInput();
    NATIVE_ONLY void Render();

private:
    struct TouchRecord {
        bool down = false;
        bool clickCancelled = false;
        bool claimed = false;
        int id = 0;
        int button = 0;
        /// The mouse's, as against a finger's.
        bool mouse = false;
        Vector2 start;
        Vector2 position;
        /// The widget that was pressed, and its ancestors.
        std::vector<Ref<Widget>> pressed;
        std::vector<Ref<EventDispatcher>> captors;
    };

    Stage();

    /// Paints what lies on the screen; the scene panels draw themselves.
    void Paint(Painter& painter) override;

    void FollowScreen();
    void ReadTouches();
    void ReadMouse();
    TouchRecord* FindTouch(int touchId);
    TouchRecord* FindFinger(int fingerId);
    TouchRecord* FindMouse();
    Ref<Widget> PointAt(int touchId, Vector2 point, bool isMouse, int button);
    void BeginTouch(int touchId, int button, Widget& target);
    void MoveTouch(TouchRecord& touch, Widget& target);
    void EndTouch(TouchRecord& touch, Widget& target, bool mayClick);
    void SendToCaptorsAndBubble(std::vector<Ref<EventDispatcher>> captors, Widget& target, std::string_view type);

    std::array<TouchRecord, MaxTouches> m_touches;
    Ref<InputEvent> m_input = New<InputEvent>();
    Weak<Widget> m_touchTarget;
    Weak<Widget> m_focus;
    Rect m_safeArea;
    Vector2 m_mousePosition;
    std::optional<int> m_mouseButton;
    float m_scaleApplied = 0.0f;
};

} // namespace Toolkit
