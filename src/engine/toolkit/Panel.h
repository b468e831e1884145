#pragma once

#include "core/Collections.h"
#include "engine/toolkit/Widget.h"

namespace Toolkit {

class Controller;
class ScrollPane;
class Transition;

/// What becomes of children that reach beyond a panel's view.
enum class Overflow { Visible, Hidden, ScrollVertical, ScrollHorizontal, ScrollBoth };

struct Margin {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    bool operator==(const Margin& other) const = default;
};

/// A widget with children, controllers and transitions. Later children are drawn over earlier ones.
class Panel : public Widget {
public:
    /// Panels nest at most this deep.
    static constexpr int MaxDepth = 128;

    /// The script's table for this panel.
    Variant peerTable;

    Panel();
    ~Panel() override;

    /// A child that is here already moves to the new place.
    Widget& AddChild(Widget& child);
    Widget& AddChildAt(Widget& child, int index);
    /// Does nothing for a widget that is not a child.
    void RemoveChild(Widget& child, bool dispose = false);
    void RemoveChildren(bool dispose = false);
    PROPERTY int numChildren() const { return static_cast<int>(m_children.size()); }
    /// Always the same list, which follows the panel; changing it does not change the panel.
    PROPERTY List<Ref<Widget>> children();
    Ref<Widget> GetChildAt(int index) const;
    Ref<Widget> GetChild(std::string_view childName) const;
    /// -1 for a widget that is not a child.
    int GetChildIndex(Widget& child) const;
    bool IsAncestorOf(Widget& widget) const;

    /// Absent when there is no such child or it is of another kind.
    template <class T>
    NATIVE_ONLY Ref<T> GetChildAs(std::string_view childName) const {
        return Cast<T>(GetChild(childName));
    }

    PROPERTY List<Ref<Controller>> controllers() const { return m_controllers; }
    Ref<Controller> GetController(std::string_view controllerName) const;
    PROPERTY List<Ref<Transition>> transitions() const { return m_transitions; }
    Ref<Transition> GetTransition(std::string_view transitionName) const;

    /// When false, touches pass through wherever there is no child.
    SERIALIZED PROPERTY bool opaque() const { return m_opaque; }
    PROPERTY void set_opaque(bool value) { m_opaque = value; }
    SERIALIZED PROPERTY Overflow overflow() const { return m_overflow; }
    PROPERTY void set_overflow(Overflow value);
    /// Absent unless `overflow` scrolls.
    PROPERTY Ref<ScrollPane> scrollPane() const { return m_scrollPane; }
    /// Between the panel's edges and its view, where the children's origin is and where they are clipped.
    SERIALIZED PROPERTY Margin margin() const { return m_margin; }
    PROPERTY void set_margin(Margin value);
    PROPERTY float viewWidth() const { return Mathf::Max(width() - m_margin.left - m_margin.right, 0.0f); }
    PROPERTY float viewHeight() const { return Mathf::Max(height() - m_margin.top - m_margin.bottom, 0.0f); }
    /// How far all children are shifted in the view.
    PROPERTY Vector2 contentPosition() const { return m_contentPosition; }
    PROPERTY void set_contentPosition(Vector2 value) { SetDrawingField(m_contentPosition, value); }

    /// Has the children arranged and measured again, at the latest before the next frame is drawn.
    void InvalidateBounds() { m_boundsChanged = true; }
    /// Does that now, if it is due.
    void EnsureBounds();

    /// The children themselves. Copy it before calling anything that may change it.
    NATIVE_ONLY const std::vector<Ref<Widget>>& childList() const { return m_children; }
    /// The children's origin in the panel's own space.
    NATIVE_ONLY Vector2 ContentOrigin() const { return Vector2(m_margin.left, m_margin.top) + m_contentPosition; }

protected:
    /// The panel has got the children, controllers and transitions of its package item.
    NATIVE_ONLY virtual void OnBuilt() {}
    /// Places the children, and gives the size of the content.
    NATIVE_ONLY virtual Vector2 Arrange();

    NATIVE_ONLY void OnEvent(EventContext& context) override;
    NATIVE_ONLY void OnResized() override { InvalidateBounds(); }
    NATIVE_ONLY void OnDisposing() override;
    NATIVE_ONLY void OnUpdate() override;
    NATIVE_ONLY void Prepare() override;
    NATIVE_ONLY void Paint(Painter& painter) override;
    NATIVE_ONLY Ref<Widget> HitTest(Vector2 point) override;

private:
    friend class ItemBuilder;
    friend class Stage;

    Rect ViewRect() const { return {m_margin.left, m_margin.top, viewWidth(), viewHeight()}; }
    void CheckAdoptable(Widget& child) const;
    void Detach(Widget& child);
    void OnChildrenChanged();
    /// The topmost visible, touchable child under a point of the content, skipping those that `skip` names.
    Ref<Widget> HitChildren(Vector2 inContent, bool (*skip)(Widget&) = nullptr);
    /// Tells `widget` and its descendants that they joined or left the stage.
    static void RefreshOnStage(Widget& widget);

    std::vector<Ref<Widget>> m_children;
    List<Ref<Widget>> m_childrenForScripts = nullptr;
    List<Ref<Controller>> m_controllers;
    List<Ref<Transition>> m_transitions;
    Ref<ScrollPane> m_scrollPane;
    Margin m_margin;
    Vector2 m_contentPosition;
    Overflow m_overflow = Overflow::Visible;
    bool m_opaque = false;
    bool m_boundsChanged = false;
};

/// Adds `widget` to `parent`, full screen and sized with the parent from then on.
void AddFullScreen(Panel& parent, Widget& widget);

} // namespace Toolkit
