/*
 * Position and size changes pass through SetFrame(), which marks the drawing as stale, tells the
 * parent, runs the move or resize hook and then lets the followers adjust themselves through
 * Follow(), which calls SetFrame() in turn. Ties between widgets are raw pointers kept on both
 * sides, so they must be cut before a widget goes. Transforms and events climb the parent chain,
 * and the tweens write through the ordinary setters. Group membership and blur filters are looked
 * after here as well.
 */
#include "engine/toolkit/Widget.h"

#include <algorithm>
#include <cmath>

#include "core/Error.h"
#include "engine/toolkit/BlurFilter.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/Tweener.h"
#include "engine/toolkit/internal/Redraw.h"

namespace Toolkit {

Widget::Widget() = default;

Widget::~Widget() {
    // Other widgets hold raw pointers to this one in their ties and follower lists. After
    // Dispose() both lists are empty and this does nothing.
    CutTies();
}

void Widget::Dispose() {
    if (!IsAlive() || m_disposing)
        return;
    // An "onDispose" listener may call Dispose() again; the flag makes that call return.
    m_disposing = true;
    // Leaving the parent may drop the last other reference, and the steps below still need the
    // widget.
    const Ref<Widget> self(this);
    // Listeners hear of it while the parent, the ties, the gears and `data` are still in place.
    // They are cleared only further down.
    Dispatch("onDispose");
    RemoveFromParent();
    OnDisposing();
    // The tweens stop where they are, without jumping to their end or calling back.
    Tweens::Kill(Variant(self));
    CutTies();
    m_gears.clear();
    ClearListeners();
    data = Variant();
    MarkDestroyed();
    redraw::batchingDirty = true;
}

void Widget::set_size(Vector2 value) {
    SetFrame(m_position, value);
}

void Widget::MakeFullScreen() {
    const Root& root = Root::inst();
    SetSize(root.width(), root.height());
}

void Widget::SetPivot(float pivotX, float pivotY, bool asAnchor) {
    const Vector2 pivot(pivotX, pivotY);
    if (pivot == m_pivot && asAnchor == m_pivotAsAnchor)
        return;
    // The widget stays where it is on the screen: only the meaning of `position` changes with the anchor.
    const Vector2 corner = topLeft();
    m_pivot = pivot;
    m_pivotAsAnchor = asAnchor;
    // The corner was read under the old pivot and the offset is taken under the new one. A corner
    // at (100, 100) with a size of 80 by 40 and the centre as anchor gives the position (140,
    // 120).
    m_position = corner + AnchorOffset();
    InvalidateBatching();
}

// This covers the widget's own flags and its groups, nested ones included, but not its parents;
// visibleInHierarchy() adds those.
bool Widget::finalVisible() const {
    if (!m_visible || !m_visibleOnPage)
        return false;
    const Ref<Group> owner = m_group.Lock();
    return !owner || owner->finalVisible();
}

Ref<Group> Widget::group() const {
    return m_group.Lock();
}

void Widget::set_group(const Ref<Group>& value) {
    // The check comes before the change, so the chain of groups never closes into a loop and
    // finalVisible() comes to an end. Null takes the widget out of its group.
    for (Ref<Group> each = value; each; each = each->group())
        if (each.get() == this)
            throw ArgumentError("a group cannot be a member of itself");
    m_group = value;
    InvalidateBatching();
    if (m_parent)
        m_parent->InvalidateBounds();
}

void Group::OnMoved(Vector2 offset) {
    const Ref<Panel> panel = parent();
    if (!panel)
        return;
    // Moving a sibling can run code that changes the child list, so the size is read anew on each
    // pass and the sibling is held by a reference. A member that is itself a group passes the
    // offset on to its own members.
    for (size_t i = 0; i < panel->childList().size(); ++i) {
        const Ref<Widget> sibling = panel->childList()[i];
        if (sibling.get() != this && sibling->group().get() == this)
            sibling->set_position(sibling->position() + offset);
    }
}

bool Widget::visibleInHierarchy() const {
    for (const Widget* widget = this; widget; widget = widget->m_parent)
        if (!widget->finalVisible())
            return false;
    return true;
}

void BlurFilter::set_blurSize(float value) {
    if (m_blurSize == value)
        return;
    m_blurSize = value;
    redraw::batchingDirty = true;
}

Ref<Widget> BlurFilter::target() const {
    return m_target.Lock();
}

Ref<BlurFilter> Widget::filter() const {
    return m_filter;
}

void Widget::set_filter(const Ref<BlurFilter>& value) {
    if (m_filter == value)
        return;
    if (value)
        if (const Ref<Widget> other = value->m_target.Lock(); other && other.get() != this)
            other->set_filter(nullptr);
    if (m_filter)
        m_filter->m_target = nullptr;
    m_filter = value;
    if (value)
        value->m_target = Ref<Widget>(this);
    InvalidateBatching();
}

void Widget::InvalidateBatching() {
    redraw::batchingDirty = true;
}

Ref<Panel> Widget::parent() const {
    return Ref<Panel>(m_parent);
}

void Widget::RemoveFromParent() {
    if (m_parent)
        m_parent->RemoveChild(*this);
}

void Widget::AddRelation(Widget& target, Relation relation) {
    if (&target == this)
        throw ArgumentError("a widget cannot follow itself");
    // Only these targets have rectangles that Follow() can compare with this widget's: a sibling's
    // lies in the same space, and a parent's or child's is handled as a case of its own.
    const bool related = m_parent && (&target == m_parent || target.m_parent == m_parent);
    const bool child = target.m_parent == this;
    if (!related && !child)
        throw ArgumentError("the target of a relation is the parent, a sibling or a child");
    // A second equal tie would apply the target's change twice.
    for (const Tie& tie : m_ties)
        if (tie.target == &target && tie.relation == relation)
            return;
    // Each relation has its own tie, but a follower is listed once per target. Following the
    // parent in Width and Height makes two ties and one entry in m_followers, so Follow() runs
    // once and handles both.
    const bool following =
        std::any_of(m_ties.begin(), m_ties.end(), [&](const Tie& tie) { return tie.target == &target; });
    m_ties.push_back({&target, relation});
    if (!following)
        target.m_followers.push_back(this);
}

void Widget::RemoveRelation(Widget& target, Relation relation) {
    const auto tie = std::find_if(m_ties.begin(), m_ties.end(),
                                  [&](const Tie& each) { return each.target == &target && each.relation == relation; });
    if (tie == m_ties.end())
        return;
    m_ties.erase(tie);
    // The target forgets this widget only when the last tie to it is gone.
    if (std::any_of(m_ties.begin(), m_ties.end(), [&](const Tie& each) { return each.target == &target; }))
        return;
    const auto follower = std::find(target.m_followers.begin(), target.m_followers.end(), this);
    if (follower != target.m_followers.end())
        target.m_followers.erase(follower);
}

Vector2 Widget::LocalToGlobal(Vector2 point) const {
    // Points are given relative to the anchor, while the transform counts from the top left
    // corner; the offset turns one into the other.
    return GlobalTransform().Apply(point + AnchorOffset());
}

Vector2 Widget::GlobalToLocal(Vector2 point) const {
    return GlobalTransform().Inverse().Apply(point) - AnchorOffset();
}

namespace {

Ref<Tweener> TweenOf(Widget& widget, Vector4 start, Vector4 end, float duration,
                     void (*apply)(Widget&, const Vector4&)) {
    const Ref<Tweener> tweener = Tweens::ToVector4(start, end, duration);
    // The writer holds the widget weakly and does nothing once it is gone.
    const Weak<Widget> owner(&widget);
    tweener->apply = [owner, apply](Tweener& self) {
        if (const Ref<Widget> target = owner.Lock())
            apply(*target, self.value);
    };
    // With the widget as target, Dispose() can find the tween and kill it.
    tweener->SetTarget(Variant(Ref<Widget>(&widget)));
    return tweener;
}

Vector4 Pair(Vector2 value) {
    return {value.x, value.y, 0.0f, 0.0f};
}

} // namespace

// The start is read at this call, not when a delay has passed, so a widget moved in between jumps
// back when the tween begins.
Ref<Tweener> Widget::TweenMove(Vector2 end, float duration) {
    return TweenOf(*this, Pair(position()), Pair(end), duration, [](Widget& widget, const Vector4& value) {
        widget.set_position({value.x, value.y});
    });
}

Ref<Tweener> Widget::TweenScale(Vector2 end, float duration) {
    return TweenOf(*this, Pair(scale()), Pair(end), duration, [](Widget& widget, const Vector4& value) {
        widget.set_scale({value.x, value.y});
    });
}

// An ease that carries the size below zero is held at zero by SetFrame().
Ref<Tweener> Widget::TweenResize(Vector2 end, float duration) {
    return TweenOf(*this, Pair(size()), Pair(end), duration, [](Widget& widget, const Vector4& value) {
        widget.set_size({value.x, value.y});
    });
}

Ref<Tweener> Widget::TweenFade(float end, float duration) {
    return TweenOf(*this, {alpha(), 0, 0, 0}, {end, 0, 0, 0}, duration,
                   [](Widget& widget, const Vector4& value) { widget.set_alpha(value.x); });
}

// Angles are in degrees and run straight from one number to the other: from 350 to 10 the widget
// turns back by 340, not on by 20.
Ref<Tweener> Widget::TweenRotate(float end, float duration) {
    return TweenOf(*this, {rotation(), 0, 0, 0}, {end, 0, 0, 0}, duration,
                   [](Widget& widget, const Vector4& value) { widget.set_rotation(value.x); });
}

void Widget::Bubble(std::string_view type, const Variant& eventData) {
    const Ref<EventContext> context = NewContext(type, eventData);
    // The path is fixed before the first delivery. A handler that moves or removes a widget does
    // not change who hears the event, and the references keep those widgets alive until the end.
    for (const Ref<Widget>& station : Lineage()) {
        if (!station)
            continue;
        station->Deliver(*context);
        if (context->stopped)
            break;
    }
}

PlaneTransform Widget::LocalTransform() const {
    constexpr float kRadians = 3.14159265358979f / 180.0f;
    const Vector2 corner = topLeft();
    // The pivot is a fraction of the size, and the widget turns and scales about it whether or not
    // it is also the anchor.
    const Vector2 pivot = Vector2::Scale(m_pivot, m_size);
    const float c = std::cos(m_rotation * kRadians);
    const float s = std::sin(m_rotation * kRadians);
    // y grows downward, so a positive angle turns clockwise on the screen.
    PlaneTransform turn;
    turn.m[0][0] = c;
    turn.m[0][1] = -s;
    turn.m[1][0] = s;
    turn.m[1][1] = c;
    PlaneTransform scale;
    scale.m[0][0] = m_scale.x;
    scale.m[1][1] = m_scale.y;
    PlaneTransform local = turn * scale;
    if (m_rotationX != 0.0f || m_rotationY != 0.0f) {
        // The plane turns about its own axes; z points away from the viewer.
        const float cx = std::cos(m_rotationX * kRadians);
        const float sx = std::sin(m_rotationX * kRadians);
        const float cy = std::cos(m_rotationY * kRadians);
        const float sy = std::sin(m_rotationY * kRadians);
        PlaneTransform tilt;
        tilt.m[0][0] = cy;
        tilt.m[0][1] = sy * sx;
        tilt.m[1][0] = 0.0f;
        tilt.m[1][1] = cx;
        if (m_perspective) {
            // Seen from `focalLength` in front: the depth of a point divides its place.
            tilt.m[2][0] = -sy / m_focalLength;
            // Offsets are measured from the pivot here. With m_rotationX at 30 and a focal length
            // of 1000, a point 100 below the pivot adds 100 * 0.5 / 1000 = 0.05 to its divisor and
            // so draws closer to the pivot.
            tilt.m[2][1] = cy * sx / m_focalLength;
        }
        local = turn * tilt * scale;
    }
    // Read from right to left: the pivot goes to the origin, the point is scaled, tilted and
    // turned, and the pivot goes to its place in the parent. For a corner at (10, 20), a size of
    // 100 by 50, a centred pivot and a turn of 90, the middle of the right edge, (100, 25), lands
    // at (60, 95).
    return PlaneTransform::Translation(corner + pivot) * local * PlaneTransform::Translation(-pivot);
}

PlaneTransform Widget::GlobalTransform() const {
    PlaneTransform result = LocalTransform();
    // Each panel first shifts its children by its content origin and then applies its own
    // transform, so the outer ones are multiplied on the left.
    for (const Panel* panel = m_parent; panel; panel = panel->m_parent)
        result = panel->LocalTransform() * PlaneTransform::Translation(panel->ContentOrigin()) * result;
    return result;
}

// The widget itself comes first and its outermost panel last.
std::vector<Ref<Widget>> Widget::Lineage() {
    std::vector<Ref<Widget>> lineage;
    for (Widget* widget = this; widget; widget = widget->m_parent)
        lineage.emplace_back(widget);
    return lineage;
}

void Widget::SetFrame(Vector2 position, Vector2 size) {
    size = Vector2::Max(size, Vector2::zero);
    // This throws before anything is written. A NaN would differ from itself in the test below and
    // spread to the followers.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(size.x) || !std::isfinite(size.y))
        throw ArgumentError("a widget's position and size must be finite");
    // An unchanged frame runs no hook and tells nobody.
    if (position == m_position && size == m_size)
        return;
    const Rect before(topLeft(), m_size);
    const Vector2 sizeBefore = m_size;
    // With the pivot as anchor the corner moves as the size changes, so the pivot stays put.
    m_position = position;
    m_size = size;
    InvalidateBatching();
    if (m_parent)
        m_parent->InvalidateBounds();
    // Just one hook runs: a change of both place and size counts as a resize.
    if (size != sizeBefore)
        OnResized();
    else
        OnMoved(topLeft() - before.position());
    NotifyFrameChanged(before);
}

void Widget::NotifyFrameChanged(Rect before) {
    // Relations may form a circle; a chain longer than this has gone round it.
    static int depth = 0;
    constexpr int kMaxChain = 32;
    // While Follow() sets this widget's frame, m_following holds the news back; Follow() passes it
    // on afterwards.
    if (m_following || m_followers.empty() || depth >= kMaxChain)
        return;
    ++depth;
    struct Leave {
        // The destructor lowers the count even when a follower throws; otherwise the shared depth
        // would stay raised and in time silence all relations.
        ~Leave() { --depth; }
    } leave;
    const Rect after(topLeft(), m_size);
    // A follower's hook may add or remove relations, so the loop runs over a copy.
    const std::vector<Widget*> followers = m_followers;
    for (Widget* follower : followers) {
        // A follower that is a child sees this widget's rectangle from inside.
        if (follower->m_parent == this)
            follower->Follow(*this, {Vector2(), before.size()}, {Vector2(), after.size()});
        else
            follower->Follow(*this, before, after);
    }
}

// The changes from all ties to this target are summed first and applied as one frame.
void Widget::Follow(const Widget& target, Rect before, Rect after) {
    Vector2 corner = topLeft();
    Vector2 size = m_size;
    const bool child = target.m_parent == this;
    for (const Tie& tie : m_ties) {
        if (tie.target != &target)
            continue;
        // Relations other than Width, Height and Size have no effect towards a child. A child that
        // grows from 100 to 130 makes a panel tied by Width 30 wider.
        if (child) {
            // The panel follows its child's extent.
            if (tie.relation == Relation::Width || tie.relation == Relation::Size)
                size.x += after.width - before.width;
            if (tie.relation == Relation::Height || tie.relation == Relation::Size)
                size.y += after.height - before.height;
            continue;
        }
        // Each case adds how far the target's edge or centre has moved, so the gap between the two
        // stays as it was. When a target at x 0 grows from 100 to 150, LeftToRight moves this
        // widget by 50 and CenterToCenter by 25.
        switch (tie.relation) {
        case Relation::LeftToLeft:
            corner.x += after.x - before.x;
            break;
        case Relation::LeftToRight:
            corner.x += after.xMax() - before.xMax();
            break;
        case Relation::CenterToCenter:
            corner.x += after.center().x - before.center().x;
            break;
        case Relation::RightToLeft:
            corner.x += after.x - before.x;
            break;
        case Relation::RightToRight:
            corner.x += after.xMax() - before.xMax();
            break;
        case Relation::TopToTop:
            corner.y += after.y - before.y;
            break;
        case Relation::TopToBottom:
            corner.y += after.yMax() - before.yMax();
            break;
        case Relation::MiddleToMiddle:
            corner.y += after.center().y - before.center().y;
            break;
        case Relation::BottomToTop:
            corner.y += after.y - before.y;
            break;
        case Relation::BottomToBottom:
            corner.y += after.yMax() - before.yMax();
            break;
        case Relation::Width:
            size.x += after.width - before.width;
            break;
        case Relation::Height:
            size.y += after.height - before.height;
            break;
        case Relation::Size:
            size += after.size() - before.size();
            break;
        default:
            break;
        }
    }
    const Rect own(topLeft(), m_size);
    m_following = true;
    try {
        // The corner becomes a position again with the offset for the new size, which SetFrame()
        // has yet to store.
        SetFrame(corner + AnchorOffsetFor(size), size);
    } catch (...) {
        // Left set, the flag would keep this widget from ever telling its followers again.
        m_following = false;
        throw;
    }
    m_following = false;
    // What follows this widget follows on, once its own frame has settled.
    NotifyFrameChanged(own);
}

// Both directions are cut: this widget leaves the lists of its targets, and its followers lose
// their ties to it. Each tie has its entry in the target's m_followers, so no raw pointer to this
// widget is left in either list.
void Widget::CutTies() {
    for (const Tie& tie : m_ties) {
        auto& followers = tie.target->m_followers;
        followers.erase(std::remove(followers.begin(), followers.end(), this), followers.end());
    }
    m_ties.clear();
    for (Widget* follower : m_followers) {
        auto& ties = follower->m_ties;
        ties.erase(std::remove_if(ties.begin(), ties.end(), [&](const Tie& tie) { return tie.target == this; }),
                   ties.end());
    }
    m_followers.clear();
}

// `flag` is the field to change. The parent's bounds are marked as stale too, as with a change of
// frame.
void Widget::SetVisibility(bool& flag, bool value) {
    if (flag == value)
        return;
    flag = value;
    InvalidateBatching();
    if (m_parent)
        m_parent->InvalidateBounds();
}

} // namespace Toolkit
