/*
 * Keeps a panel's ordered child list in step with each child's parent pointer, and arranges, draws
 * and hit-tests from that list. AddChildAt and Detach change list and pointer together, mark
 * batching and bounds as out of date, and only then send stage events, because handlers may change
 * the tree again. For the same reason, loops that can run handlers work on a copy or check the
 * index anew, and hold references to the widgets. Layout is lazy: changes set a flag, and Prepare
 * has EnsureBounds do the work before the children prepare.
 */
#include "engine/toolkit/Panel.h"

#include <algorithm>

#include "core/Error.h"
#include "engine/toolkit/Config.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/ScrollPane.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/Transition.h"
#include "engine/toolkit/internal/Painter.h"
#include "engine/toolkit/internal/Redraw.h"

namespace Toolkit {

Panel::Panel() = default;
Panel::~Panel() = default;

Widget& Panel::AddChild(Widget& child) {
    // Moving a child that is here already does not lengthen the list, so its last place is one
    // lower: with 3 children it goes to 2, a new one to 3.
    return AddChildAt(child, child.m_parent == this ? numChildren() - 1 : numChildren());
}

Widget& Panel::AddChildAt(Widget& child, int index) {
    // Checked before anything changes, so a refused child stays where it was.
    CheckAdoptable(child);
    const Ref<Widget> keep(&child);
    if (child.m_parent == this) {
        const int current = GetChildIndex(child);
        // A move clamps the index, while a new child with an index out of range throws. The index
        // is the place after the move: in A, B, C, moving A to 1 gives B, A, C.
        index = std::clamp(index, 0, numChildren() - 1);
        if (current != index) {
            m_children.erase(m_children.begin() + current);
            m_children.insert(m_children.begin() + index, keep);
            OnChildrenChanged();
        }
        return child;
    }
    if (index < 0 || index > numChildren())
        throw RangeError("child index " + std::to_string(index) + " is outside 0.." + std::to_string(numChildren()));
    if (child.m_parent)
        child.m_parent->RemoveChild(child);
    // The old parent has let go of the child by now, so it is never in two lists.
    m_children.insert(m_children.begin() + index, keep);
    child.m_parent = this;
    OnChildrenChanged();
    // A child that comes from a panel on the stage was already told by Detach that it left; here
    // it only has to learn that it joined.
    if (m_onStage)
        RefreshOnStage(child);
    return child;
}

void Panel::RemoveChild(Widget& child, bool dispose) {
    if (child.m_parent != this)
        return;
    const Ref<Widget> keep(&child);
    Detach(child);
    // Disposed after Detach, so that the removal event still reaches a live widget.
    if (dispose)
        child.Dispose();
}

void Panel::RemoveChildren(bool dispose) {
    // Handlers run by RemoveChild may change m_children. The copy keeps the loop valid, and the
    // parent check passes over children that have gone elsewhere meanwhile.
    const std::vector<Ref<Widget>> children = m_children;
    for (const Ref<Widget>& child : children)
        if (child.get()->m_parent == this)
            RemoveChild(*child.get(), dispose);
}

List<Ref<Widget>> Panel::children() {
    if (!m_childrenForScripts)
        m_childrenForScripts = List<Ref<Widget>>();
    // Refilled on each call, which also discards whatever a caller changed in the list.
    m_childrenForScripts.items() = m_children;
    return m_childrenForScripts;
}

Ref<Widget> Panel::GetChildAt(int index) const {
    if (index < 0 || index >= numChildren())
        throw RangeError("child index " + std::to_string(index) + " is outside 0.." +
                         std::to_string(numChildren() - 1));
    return m_children[static_cast<size_t>(index)];
}

Ref<Widget> Panel::GetChild(std::string_view childName) const {
    for (const Ref<Widget>& child : m_children)
        if (child->name() == childName)
            return child;
    return nullptr;
}

int Panel::GetChildIndex(Widget& child) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == &child)
            return static_cast<int>(i);
    return -1;
}

// The walk starts at the parent, so a panel does not count as its own ancestor.
bool Panel::IsAncestorOf(Widget& widget) const {
    for (const Panel* panel = widget.m_parent; panel; panel = panel->m_parent)
        if (panel == this)
            return true;
    return false;
}

Ref<Controller> Panel::GetController(std::string_view controllerName) const {
    if (m_controllers)
        for (const Ref<Controller>& controller : m_controllers.items())
            if (controller->name == controllerName)
                return controller;
    return nullptr;
}

Ref<Transition> Panel::GetTransition(std::string_view transitionName) const {
    if (m_transitions)
        for (const Ref<Transition>& transition : m_transitions.items())
            if (transition->name == transitionName)
                return transition;
    return nullptr;
}

void Panel::set_overflow(Overflow value) {
    if (!SetDrawingField(m_overflow, value))
        return;
    // Changing from one scrolling mode to another keeps the pane that is there.
    const bool scrolls = value != Overflow::Visible && value != Overflow::Hidden;
    if (scrolls && !m_scrollPane)
        m_scrollPane = New<ScrollPane>(*this);
    else if (!scrolls && m_scrollPane) {
        // The content goes back to its start while there is still a pane to move it.
        m_scrollPane->ScrollTo(Vector2::zero);
        m_scrollPane = nullptr;
    }
    // A new pane gets its content size from the EnsureBounds that this makes due.
    InvalidateBounds();
}

void Panel::set_margin(Margin value) {
    if (value == m_margin)
        return;
    m_margin = value;
    InvalidateBatching();
    InvalidateBounds();
}

void Panel::EnsureBounds() {
    if (!m_boundsChanged)
        return;
    // Cleared before Arrange, so that a change which Arrange itself causes stays marked for the
    // next call.
    m_boundsChanged = false;
    const Vector2 content = Arrange();
    if (m_scrollPane)
        m_scrollPane->SetContentSize(content);
}

// Here the children stay where they are and only the far corner is measured. One of 100 x 50 at
// (0, 0) and one of 40 x 60 at (80, 20) give (120, 80). Hidden children do not count.
Vector2 Panel::Arrange() {
    Vector2 extent;
    for (const Ref<Widget>& child : m_children)
        if (child->finalVisible())
            extent = Vector2::Max(extent, child->topLeft() + Vector2(child->actualWidth(), child->actualHeight()));
    return extent;
}

void Panel::OnEvent(EventContext& context) {
    if (m_scrollPane)
        m_scrollPane->OnOwnerEvent(context);
}

void Panel::OnUpdate() {
    if (m_scrollPane)
        m_scrollPane->Animate();
}

void Panel::OnDisposing() {
    const std::vector<Ref<Widget>> children = m_children;
    for (const Ref<Widget>& child : children) {
        // A handler may already have taken the child out; it is disposed all the same.
        if (child.get()->m_parent == this)
            Detach(*child.get());
        child.get()->Dispose();
    }
    m_children.clear();
    if (m_controllers) {
        for (const Ref<Controller>& controller : m_controllers.items())
            controller->Dispose();
        m_controllers.Clear();
    }
    if (m_transitions) {
        for (const Ref<Transition>& transition : m_transitions.items())
            transition->Dispose();
        m_transitions.Clear();
    }
    m_scrollPane = nullptr;
    if (m_childrenForScripts)
        m_childrenForScripts.Clear();
    peerTable = Variant();
}

void Panel::Prepare() {
    // Runs from the top down: the parent has placed its children before they prepare themselves.
    EnsureBounds();
    // The size is read again on each pass, since a child's Prepare may change the list.
    for (size_t i = 0; i < m_children.size(); ++i) {
        const Ref<Widget> child = m_children[i];
        if (child && child->finalVisible())
            child->Prepare();
    }
}

void Panel::Paint(Painter& painter) {
    const bool clips = m_overflow != Overflow::Visible;
    // The painter's transform is this panel's own here, which is the space ViewRect is in.
    if (clips)
        painter.PushClip(ViewRect());
    for (const Ref<Widget>& child : m_children)
        if (child->finalVisible() && child->alpha() > 0.0f)
            painter.PaintChild(*this, *child.get());
    if (clips)
        painter.PopClip();
    // Painted after the clip is gone, so the bars lie over the children and may reach outside the
    // view.
    if (m_scrollPane)
        m_scrollPane->PaintBars(painter);
}

Ref<Widget> Panel::HitChildren(Vector2 inContent, bool (*skip)(Widget&)) {
    // Goes backwards because later children are drawn on top. Alpha plays no part, so a child at
    // alpha 0, which Paint leaves out, can still be hit.
    for (size_t i = m_children.size(); i-- > 0;) {
        Widget& child = *m_children[i].get();
        if (!child.finalVisible() || !child.touchable() || (skip && skip(child)))
            continue;
        const PlaneTransform local = child.LocalTransform();
        // A child scaled to 0, for example, covers no area, and no point can be mapped back into
        // it.
        if (!local.IsInvertible())
            continue;
        if (Ref<Widget> hit = child.HitTest(local.Inverse().Apply(inContent)))
            return hit;
    }
    return nullptr;
}

Ref<Widget> Panel::HitTest(Vector2 point) {
    // With visible overflow this test is left out, so children beyond the panel's edges can be hit
    // where they are drawn.
    if (m_overflow != Overflow::Visible && !ViewRect().Contains(point))
        return nullptr;
    if (Ref<Widget> hit = HitChildren(point - ContentOrigin()))
        return hit;
    // A scrolling panel takes the touches between its children, so that they can drag it.
    return (m_opaque || m_scrollPane) && ContentRect().Contains(point) ? Ref<Widget>(this) : nullptr;
}

void Panel::CheckAdoptable(Widget& child) const {
    if (!child.IsAlive())
        throw NullError("the child has been disposed");
    if (&child == this)
        throw ArgumentError("a panel cannot be its own child");
    // A cycle would make the loops that follow m_parent up to null run forever.
    if (const auto* panel = dynamic_cast<const Panel*>(&child); panel && panel->IsAncestorOf(const_cast<Panel&>(*this)))
        throw ArgumentError("a panel cannot be a child of its own descendant");
    // Counts this panel and its ancestors. At 127 the child may still come in as level 128; at 128
    // it is refused.
    int depth = 0;
    for (const Panel* panel = this; panel; panel = panel->m_parent)
        if (++depth >= MaxDepth)
            throw ArgumentError("panels nest at most " + std::to_string(MaxDepth) + " deep");
    if (dynamic_cast<const Stage*>(&child))
        throw ArgumentError("the stage has no parent");
}

void Panel::Detach(Widget& child) {
    const int index = GetChildIndex(child);
    if (index < 0)
        return;
    // The list may hold the last reference, and the child is still needed after the erase.
    const Ref<Widget> keep(&child);
    m_children.erase(m_children.begin() + index);
    child.m_parent = nullptr;
    OnChildrenChanged();
    // The parent pointer is null by now, from which RefreshOnStage concludes that the child has
    // left.
    if (child.m_onStage)
        RefreshOnStage(child);
}

void Panel::OnChildrenChanged() {
    InvalidateBatching();
    InvalidateBounds();
}

void Panel::RefreshOnStage(Widget& widget) {
    const bool onStage = widget.m_parent && widget.m_parent->m_onStage;
    if (widget.m_onStage == onStage)
        return;
    const Ref<Widget> keep(&widget);
    // Set before the descendants are visited, because each of them works out its own state from
    // its parent's flag.
    widget.m_onStage = onStage;
    if (auto* panel = dynamic_cast<Panel*>(&widget)) {
        const std::vector<Ref<Widget>> children = panel->m_children;
        for (const Ref<Widget>& child : children)
            if (child.get()->m_parent == panel)
                RefreshOnStage(*child.get());
    }
    // Descendants get their event before the widget itself, and one of their handlers may have
    // disposed it.
    if (widget.IsAlive())
        widget.Dispatch(onStage ? events::kAddedToStage : events::kRemovedFromStage);
}

void AddFullScreen(Panel& parent, Widget& widget) {
    parent.AddChild(widget);
    widget.MakeFullScreen();
    widget.AddRelation(parent, Relation::Size);
}

} // namespace Toolkit
