#pragma once

#include "engine/math/Vector2.h"
#include "engine/toolkit/Events.h"
#include "engine/toolkit/PlaneTransform.h"

namespace Toolkit {

class BlurFilter;
class Gear;
class Group;
class Painter;
class Panel;
class Tweener;

/// Which edge of a widget follows which edge of another, or which of its extents follows the other's. The distance
/// between the two stays what it was.
enum class Relation {
    LeftToLeft,
    LeftToRight,
    CenterToCenter,
    RightToLeft,
    RightToRight,
    TopToTop,
    TopToBottom,
    MiddleToMiddle,
    BottomToTop,
    BottomToBottom,
    Width,
    Height,
    Size,
};

/// An element of the user interface. Coordinates are UI units in the parent, with y growing downward; "global" ones
/// are stage pixels. A widget lives until `Dispose`, after which using it is an error. Main thread only.
class Widget : public EventDispatcher {
public:
    /// Free for the widget's user.
    Variant data;
    /// The URL of the package item that the widget was made from.
    READONLY std::string resourceUrl;

    Widget();
    ~Widget() override;

    /// Raises `onDispose`, leaves the parent, and ends the widget with its children, tweens and handlers.
    ALLOW_DESTROYED virtual void Dispose();
    ALLOW_DESTROYED PROPERTY bool isDisposed() const { return !IsAlive(); }
    ALLOW_DESTROYED PROPERTY const std::string& name() const { return m_name; }
    PROPERTY void set_name(const std::string& value) { m_name = value; }
    /// A widget draws itself: there is no second tree of display objects.
    PROPERTY Widget& displayObject() { return *this; }

    /// The top left corner, or the pivot with `pivotAsAnchor`.
    SERIALIZED PROPERTY Vector2 position() const { return m_position; }
    PROPERTY void set_position(Vector2 value) { SetFrame(value, m_size); }
    SERIALIZED PROPERTY float x() const { return m_position.x; }
    PROPERTY void set_x(float value) { SetXY(value, y()); }
    SERIALIZED PROPERTY float y() const { return m_position.y; }
    PROPERTY void set_y(float value) { SetXY(x(), value); }
    void SetXY(float newX, float newY) { set_position({newX, newY}); }
    /// The top left corner, whatever the anchor.
    PROPERTY Vector2 topLeft() const { return m_position - AnchorOffset(); }
    PROPERTY void set_topLeft(Vector2 value) { set_position(value + AnchorOffset()); }
    PROPERTY float xMin() const { return topLeft().x; }
    PROPERTY float yMin() const { return topLeft().y; }

    /// Never negative.
    SERIALIZED PROPERTY Vector2 size() const { return m_size; }
    PROPERTY void set_size(Vector2 value);
    SERIALIZED PROPERTY float width() const { return m_size.x; }
    PROPERTY void set_width(float value) { SetSize(value, height()); }
    SERIALIZED PROPERTY float height() const { return m_size.y; }
    PROPERTY void set_height(float value) { SetSize(width(), value); }
    void SetSize(float newWidth, float newHeight) { set_size({newWidth, newHeight}); }
    /// With the widget's own scale.
    PROPERTY float actualWidth() const { return m_size.x * m_scale.x; }
    PROPERTY float actualHeight() const { return m_size.y * m_scale.y; }
    /// Takes the root's size.
    void MakeFullScreen();

    /// What scale and rotation turn about, as shares of the size.
    SERIALIZED PROPERTY Vector2 pivot() const { return m_pivot; }
    PROPERTY void set_pivot(Vector2 value) { SetPivot(value.x, value.y, m_pivotAsAnchor); }
    SERIALIZED PROPERTY bool pivotAsAnchor() const { return m_pivotAsAnchor; }
    PROPERTY void set_pivotAsAnchor(bool value) { SetPivot(m_pivot.x, m_pivot.y, value); }
    void SetPivot(float pivotX, float pivotY) { set_pivot({pivotX, pivotY}); }
    void SetPivot(float pivotX, float pivotY, bool asAnchor);

    SERIALIZED PROPERTY Vector2 scale() const { return m_scale; }
    PROPERTY virtual void set_scale(Vector2 value) { SetDrawingField(m_scale, value); }
    PROPERTY float scaleX() const { return m_scale.x; }
    PROPERTY void set_scaleX(float value) { SetScale(value, scaleY()); }
    PROPERTY float scaleY() const { return m_scale.y; }
    PROPERTY void set_scaleY(float value) { SetScale(scaleX(), value); }
    void SetScale(float newX, float newY) { set_scale({newX, newY}); }

    /// Degrees, clockwise on the screen.
    SERIALIZED PROPERTY float rotation() const { return m_rotation; }
    PROPERTY void set_rotation(float value) { SetDrawingField(m_rotation, value); }
    /// Degrees about the widget's own horizontal and vertical axes, through the pivot.
    SERIALIZED PROPERTY float rotationX() const { return m_rotationX; }
    PROPERTY void set_rotationX(float value) { SetDrawingField(m_rotationX, value); }
    SERIALIZED PROPERTY float rotationY() const { return m_rotationY; }
    PROPERTY void set_rotationY(float value) { SetDrawingField(m_rotationY, value); }
    /// Shows `rotationX` and `rotationY` as seen from `focalLength` units in front of the pivot; without it they
    /// only foreshorten.
    SERIALIZED PROPERTY bool perspective() const { return m_perspective; }
    PROPERTY void set_perspective(bool value) { SetDrawingField(m_perspective, value); }
    SERIALIZED PROPERTY float focalLength() const { return m_focalLength; }
    PROPERTY void set_focalLength(float value) { SetDrawingField(m_focalLength, value > 1.0f ? value : 1.0f); }

    SERIALIZED PROPERTY float alpha() const { return m_alpha; }
    PROPERTY void set_alpha(float value) { SetDrawingField(m_alpha, value); }
    SERIALIZED PROPERTY bool visible() const { return m_visible; }
    PROPERTY void set_visible(bool value) { SetVisibility(m_visible, value); }
    /// False while the page of one of the parent's controllers hides the widget.
    PROPERTY bool visibleOnPage() const { return m_visibleOnPage; }
    /// Visible by its flag, by the pages, and by its group.
    PROPERTY bool finalVisible() const;
    /// `finalVisible`, and so is every ancestor.
    PROPERTY bool visibleInHierarchy() const;
    /// When false, touches pass through the widget and its children.
    SERIALIZED PROPERTY bool touchable() const { return m_touchable; }
    PROPERTY void set_touchable(bool value) { m_touchable = value; }

    /// Lets things in this subtree that do not overlap be drawn out of order, to share draw calls.
    SERIALIZED PROPERTY bool batchSubtree() const { return m_batchSubtree; }
    PROPERTY void set_batchSubtree(bool value) { SetDrawingField(m_batchSubtree, value); }
    /// For that overlap test, the widget counts as lying within its parent's rectangle.
    SERIALIZED PROPERTY bool clampInParent() const { return m_clampInParent; }
    PROPERTY void set_clampInParent(bool value) { SetDrawingField(m_clampInParent, value); }
    /// Blurs what the widget and its children draw; absent for none. A filter serves one widget at a time.
    PROPERTY Ref<BlurFilter> filter() const;
    PROPERTY void set_filter(const Ref<BlurFilter>& value);
    /// Has the draw calls worked out again before the next frame is drawn.
    void InvalidateBatching();

    PROPERTY Ref<Panel> parent() const;
    /// A sibling that shows, hides and moves this widget with it.
    PROPERTY Ref<Group> group() const;
    /// A group cannot be a member of itself, directly or through others.
    PROPERTY void set_group(const Ref<Group>& value);
    PROPERTY bool onStage() const { return m_onStage; }
    void RemoveFromParent();

    /// `target` is the parent, a sibling or a child.
    void AddRelation(Widget& target, Relation relation);
    void RemoveRelation(Widget& target, Relation relation);

    /// Local points are measured from the anchor: the top left corner, or the pivot with `pivotAsAnchor`.
    Vector2 LocalToGlobal(Vector2 point) const;
    Vector2 GlobalToLocal(Vector2 point) const;

    Ref<Tweener> TweenMove(Vector2 end, float duration);
    Ref<Tweener> TweenScale(Vector2 end, float duration);
    Ref<Tweener> TweenResize(Vector2 end, float duration);
    Ref<Tweener> TweenFade(float end, float duration);
    Ref<Tweener> TweenRotate(float end, float duration);

    /// The input events bubble from the touched widget up to the stage.
    PROPERTY EventListener& onClick() { return Listener(events::kClick); }
    PROPERTY EventListener& onTouchBegin() { return Listener(events::kTouchBegin); }
    PROPERTY EventListener& onTouchMove() { return Listener(events::kTouchMove); }
    PROPERTY EventListener& onTouchEnd() { return Listener(events::kTouchEnd); }
    /// Bubbles from a rich text; the data is the link's target.
    PROPERTY EventListener& onClickLink() { return Listener("onClickLink"); }
    PROPERTY EventListener& onAddedToStage() { return Listener(events::kAddedToStage); }
    PROPERTY EventListener& onRemovedFromStage() { return Listener(events::kRemovedFromStage); }
    PROPERTY EventListener& onDispose() { return Listener("onDispose"); }
    /// Raises an event here and then on each ancestor.
    void Bubble(std::string_view type, const Variant& eventData = {});

    /// From the widget's own space, whose origin is its top left corner, to its parent's content.
    NATIVE_ONLY virtual PlaneTransform LocalTransform() const;
    NATIVE_ONLY PlaneTransform GlobalTransform() const;
    /// The widget, then its ancestors.
    NATIVE_ONLY std::vector<Ref<Widget>> Lineage();

protected:
    /// Once a frame, after the behaviours' `LateUpdate`, while the widget is shown on the stage.
    virtual void OnUpdate() {}
    NATIVE_ONLY virtual void OnResized() {}
    NATIVE_ONLY virtual void OnMoved(Vector2 /*offset*/) {}
    /// Releases what the widget owns. It runs once, after `onDispose`.
    NATIVE_ONLY virtual void OnDisposing() {}
    /// Brings layout and meshes up to date before drawing; it may run scripts.
    NATIVE_ONLY virtual void Prepare() {}
    /// Hands the meshes to `painter`; it runs no script.
    NATIVE_ONLY virtual void Paint(Painter& /*painter*/) {}
    /// What a touch at `point` of the widget's own space lands on.
    NATIVE_ONLY virtual Ref<Widget> HitTest(Vector2 /*point*/) { return nullptr; }

    NATIVE_ONLY Rect ContentRect() const { return {Vector2(), m_size}; }

    /// True when `field` changed.
    template <class T>
    NATIVE_ONLY bool SetDrawingField(T& field, const T& value) {
        if (field == value)
            return false;
        field = value;
        InvalidateBatching();
        return true;
    }

private:
    friend class Gear;
    friend class ItemBuilder;
    friend class Painter;
    friend class Panel;
    friend class Stage;

    struct Tie {
        Widget* target;
        Relation relation;
    };

    Vector2 AnchorOffset() const { return AnchorOffsetFor(m_size); }
    Vector2 AnchorOffsetFor(Vector2 size) const { return m_pivotAsAnchor ? Vector2::Scale(m_pivot, size) : Vector2(); }
    void SetFrame(Vector2 position, Vector2 size);
    void NotifyFrameChanged(Rect before);
    void Follow(const Widget& target, Rect before, Rect after);
    void CutTies();
    void SetVisibility(bool& flag, bool value);

    std::string m_name;
    Vector2 m_position;
    Vector2 m_size;
    Vector2 m_pivot;
    Vector2 m_scale = Vector2::one;
    float m_rotation = 0.0f;
    float m_rotationX = 0.0f;
    float m_rotationY = 0.0f;
    float m_focalLength = 2000.0f;
    bool m_perspective = false;
    float m_alpha = 1.0f;
    bool m_pivotAsAnchor = false;
    bool m_visible = true;
    bool m_visibleOnPage = true;
    bool m_touchable = true;
    bool m_batchSubtree = false;
    bool m_clampInParent = false;
    bool m_onStage = false;
    bool m_following = false;
    bool m_disposing = false;

    /// The panel clears it when it lets go of the child.
    Panel* m_parent = nullptr;
    Weak<Group> m_group;
    std::vector<Ref<Gear>> m_gears;
    Ref<BlurFilter> m_filter;
    /// Both ends of a tie know it, and whichever goes first cuts it.
    std::vector<Tie> m_ties;
    std::vector<Widget*> m_followers;
};

/// Shows, hides and moves the siblings that name it as their `group`. It draws nothing itself.
class Group : public Widget {
protected:
    NATIVE_ONLY void OnMoved(Vector2 offset) override;
};

} // namespace Toolkit
