#pragma once

#include "engine/toolkit/Config.h"
#include "engine/toolkit/VertexBuffer.h"
#include "engine/toolkit/Widget.h"

namespace Toolkit {

/// Scrolls a panel's children by drag, fling and wheel. Its owner's `contentPosition` is where they really are, which
/// lags behind an animated scroll and goes beyond the ends in a pull.
class ScrollPane : public EventDispatcher {
public:
    /// Set whenever any pane takes a step of a fling, a bounce or an animated scroll. Its reader clears it.
    static inline bool animationRan = false;

    bool touchEnabled = true;

    NATIVE_ONLY explicit ScrollPane(Panel& owner);

    PROPERTY Ref<Panel> owner() const { return m_owner.Lock(); }
    PROPERTY float viewWidth() const;
    PROPERTY float viewHeight() const;
    PROPERTY float contentWidth() { return ContentSize().x; }
    PROPERTY float contentHeight() { return ContentSize().y; }
    PROPERTY ScrollBarDisplay scrollBarDisplay() const { return m_scrollBarDisplay; }
    PROPERTY void set_scrollBarDisplay(ScrollBarDisplay value);

    /// From 0 to the content's size less the view's.
    PROPERTY float posX() const { return m_position.x; }
    PROPERTY void set_posX(float value) { ScrollTo({value, posY()}); }
    PROPERTY float posY() const { return m_position.y; }
    PROPERTY void set_posY(float value) { ScrollTo({posX(), value}); }
    /// From 0 to 1; 0 when the content fits.
    PROPERTY float percX() { return Mathf::InverseLerp(0.0f, Range().x, posX()); }
    PROPERTY void set_percX(float value) { set_posX(value * Range().x); }
    PROPERTY float percY() { return Mathf::InverseLerp(0.0f, Range().y, posY()); }
    PROPERTY void set_percY(float value) { set_posY(value * Range().y); }
    void ScrollTo(Vector2 position, bool animate = false);

    /// The content has moved.
    PROPERTY EventListener& onScroll() { return Listener("onScroll"); }
    /// It has come to rest after a drag or an animation.
    PROPERTY EventListener& onScrollEnd() { return Listener("onScrollEnd"); }

private:
    friend class Panel;

    enum class Motion { Rest, Held, Dragged, Flung, Eased };

    Vector2 ContentSize();
    /// The largest position; 0 along an axis that does not scroll.
    Vector2 Range();
    Vector2 Clamped(Vector2 position);
    Vector2 Axes() const;
    void SetContentSize(Vector2 size);
    void MoveContent(Vector2 offset);

    void OnOwnerEvent(EventContext& context);
    void BeginTouch(EventContext& context);
    void MoveTouch(const InputEvent& input);
    void EndTouch();
    void Animate();
    void PaintBars(Painter& painter);

    Weak<Panel> m_owner;
    Vector2 m_contentSize;
    Vector2 m_position;
    ScrollBarDisplay m_scrollBarDisplay = Config::defaultScrollBarDisplay;
    Ref<VertexBuffer> m_bars = New<VertexBuffer>();

    Motion m_motion = Motion::Rest;
    int m_touchId = 0;
    Vector2 m_touchStart;
    Vector2 m_offsetAtTouchStart;
    Vector2 m_target;
    /// Units a second, in the direction of the position.
    Vector2 m_velocity;
    float m_lastMoveTime = 0.0f;
};

} // namespace Toolkit
