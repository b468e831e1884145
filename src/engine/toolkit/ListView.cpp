/*
 * Fills a list with reusable item widgets, lays them out and reports clicks on them. set_numItems
 * takes widgets from the ItemPool or returns them until the count fits, then lets itemRenderer
 * fill each one. Arrange places the visible children by the chosen layout before Panel::Arrange
 * runs, so code that needs positions, like ScrollToView, calls EnsureBounds first. Selection is
 * not stored in the list but read from the buttons among its children.
 */
#include "engine/toolkit/ListView.h"

#include <cmath>

#include "core/Error.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/ScrollPane.h"

namespace Toolkit {

Ref<Widget> ItemPool::Take(const std::string& url) {
    // The search runs from the back, so the widget returned last is reused first. It comes back
    // with the state it was left in, so a renderer must set everything that can vary.
    for (size_t i = m_spare.size(); i-- > 0;) {
        if (m_spare[i]->resourceUrl == url) {
            Ref<Widget> widget = m_spare[i];
            m_spare.erase(m_spare.begin() + static_cast<ptrdiff_t>(i));
            return widget;
        }
    }
    const Ref<Widget> made = Package::CreateObjectFromUrl(url);
    if (!made)
        throw ArgumentError("the list item " + url + " cannot be created");
    // Runs for newly made widgets only, so handlers added here are not added again on reuse.
    if (initCallback)
        initCallback(*made);
    return made;
}

void ItemPool::Return(Widget& widget) {
    if (!widget.IsAlive())
        return;
    widget.RemoveFromParent();
    m_spare.emplace_back(&widget);
}

void ItemPool::Clear() {
    // The widgets are moved out first, so that the loop does not depend on m_spare while Dispose
    // runs.
    const std::vector<Ref<Widget>> spare = std::move(m_spare);
    m_spare.clear();
    for (const Ref<Widget>& widget : spare)
        if (widget)
            widget->Dispose();
}

void ListView::set_layout(ListLayout value) {
    if (SetDrawingField(m_layout, value))
        InvalidateBounds();
}

void ListView::set_gap(Vector2 value) {
    if (SetDrawingField(m_gap, value))
        InvalidateBounds();
}

Ref<Widget> ListView::AddItemFromPool(const std::string& url) {
    const Ref<Widget> item = m_pool->Take(url.empty() ? defaultItem : url);
    AddChild(*item);
    return item;
}

void ListView::RemoveChildrenToPool() {
    // Walks a copy, because Return takes each child out of the list.
    for (const Ref<Widget>& child : std::vector(childList()))
        m_pool->Return(*child.get());
}

void ListView::set_numItems(int value) {
    constexpr int kMaxItems = 10000;
    if (value < 0 || value > kMaxItems)
        throw RangeError("a list has 0 to " + std::to_string(kMaxItems) + " items, not " + std::to_string(value));
    while (numChildren() > value)
        m_pool->Return(*GetChildAt(numChildren() - 1));
    while (numChildren() < value)
        AddItemFromPool();
    if (!itemRenderer)
        return;
    // The delegate is copied so that the renderer may replace or clear itemRenderer while it runs.
    // The loop also checks the child count each time, as the renderer may remove items.
    const Delegate<void(int, Widget&)> render = itemRenderer;
    // Items that were already there are rendered too, so assigning the same number refreshes the
    // list.
    for (int i = 0; i < numChildren() && i < value; ++i)
        render(i, *GetChildAt(i));
}

int ListView::selectedIndex() const {
    // Children that are not buttons are skipped but still count in the index.
    for (int i = 0; i < numChildren(); ++i)
        if (const Ref<Button> button = Cast<Button>(GetChildAt(i)); button && button->selected())
            return i;
    return -1;
}

void ListView::set_selectedIndex(int value) {
    // An index that matches no child, such as -1, clears the selection.
    for (int i = 0; i < numChildren(); ++i)
        if (const Ref<Button> button = Cast<Button>(GetChildAt(i)))
            button->set_selected(i == value);
}

void ListView::ScrollToView(int index, bool animate) {
    const Ref<ScrollPane> pane = scrollPane();
    if (!pane || index < 0 || index >= numChildren())
        return;
    // Positions may be out of date after items were added, so the layout is settled before they
    // are read.
    EnsureBounds();
    const Ref<Widget> item = GetChildAt(index);
    Vector2 target(pane->posX(), pane->posY());
    const Rect box(item->topLeft(), {item->actualWidth(), item->actualHeight()});
    // Scrolls no further than needed: with a view of 100 at 50, an item from 130 to 170 moves it
    // to 70, and one already in view leaves it alone.
    if (box.y < target.y)
        target.y = box.y;
    else if (box.yMax() > target.y + pane->viewHeight())
        target.y = box.yMax() - pane->viewHeight();
    if (box.x < target.x)
        target.x = box.x;
    else if (box.xMax() > target.x + pane->viewWidth())
        target.x = box.xMax() - pane->viewWidth();
    pane->ScrollTo(target, animate);
}

void ListView::OnItemClicked(Widget& item) {
    // The list does the work of a radio group: the other buttons are cleared, while the clicked
    // one selects itself in Button::OnEvent.
    if (const Ref<Button> button = Cast<Button>(Ref<Widget>(&item)); button && button->mode == ButtonMode::Radio)
        for (const Ref<Widget>& child : std::vector(childList()))
            if (const Ref<Button> other = Cast<Button>(child); other && other.get() != button.get())
                other->set_selected(false);
    Dispatch("onClickItem", Variant(Ref<Widget>(&item)));
}

Vector2 ListView::Arrange() {
    switch (m_layout) {
    case ListLayout::SingleColumn:
        ArrangeLine(1);
        break;
    case ListLayout::SingleRow:
        ArrangeLine(0);
        break;
    case ListLayout::FlowHorizontal:
        ArrangeFlow(0, false);
        break;
    case ListLayout::FlowVertical:
        ArrangeFlow(1, false);
        break;
    case ListLayout::Pagination:
        ArrangeFlow(0, true);
        break;
    // Other layouts leave the children where they are.
    default:
        break;
    }
    return Panel::Arrange();
}

void ListView::ArrangeLine(int axis) {
    float at = 0.0f;
    for (const Ref<Widget>& child : std::vector(childList())) {
        // Hidden children take neither space nor gap. Of heights 30, hidden and 30 with a gap of
        // 5, the last one starts at 35.
        if (!child->finalVisible())
            continue;
        Vector2 corner = child->topLeft();
        if (axis == 1) {
            corner.y = at;
            at += child->actualHeight() + m_gap.y;
        } else {
            corner.x = at;
            at += child->actualWidth() + m_gap.x;
        }
        child->set_topLeft(corner);
    }
}

void ListView::ArrangeFlow(int axis, bool paged) {
    // Lines run along `axis` and wrap at the view's extent; a page holds as many lines as fit across.
    const float along = axis == 0 ? viewWidth() : viewHeight();
    const float across = axis == 0 ? viewHeight() : viewWidth();
    float position = 0.0f;
    float line = 0.0f;
    float lineSize = 0.0f;
    float page = 0.0f;
    for (const Ref<Widget>& child : std::vector(childList())) {
        if (!child->finalVisible())
            continue;
        const float size = axis == 0 ? child->actualWidth() : child->actualHeight();
        const float thickness = axis == 0 ? child->actualHeight() : child->actualWidth();
        const float gapAlong = axis == 0 ? m_gap.x : m_gap.y;
        const float gapAcross = axis == 0 ? m_gap.y : m_gap.x;
        // The gap after an item does not count, so an exact fit stays on the line: 45 + 10 + 45 in
        // 100. The first item of a line never wraps, so one larger than the view gets a line to
        // itself.
        if (position > 0 && position + size > along) {
            position = 0.0f;
            line += lineSize + gapAcross;
            lineSize = 0.0f;
            // The test uses the first item of the new line. In a view 100 high with lines of 40
            // and a gap of 10, lines start at 0 and 50, and the third would end at 140, so it
            // opens the next page.
            if (paged && line + thickness > across) {
                line = 0.0f;
                page += along;
            }
        }
        // The page shift applies to x alone, as Arrange asks for pages only with axis 0.
        const Vector2 corner = axis == 0 ? Vector2(page + position, line) : Vector2(line, position);
        child->set_topLeft(corner);
        position += size + gapAlong;
        lineSize = Mathf::Max(lineSize, thickness);
    }
}

void ListView::OnEvent(EventContext& context) {
    Panel::OnEvent(context);
    if (context.type != events::kClick)
        return;
    // The item is the child of the list on the way from the widget clicked.
    const Ref<Widget> initiator = Cast<Widget>(context.initiator);
    // Climbs from the widget clicked, which may lie deep inside an item. A click on the list's own
    // background reaches the root without a match and reports nothing.
    for (Widget* widget = initiator.get(); widget; widget = widget->parent().get())
        if (widget->parent().get() == this) {
            OnItemClicked(*widget);
            return;
        }
}

void ListView::OnDisposing() {
    // Spare widgets have left their parent, so the list must dispose of them itself.
    m_pool->Clear();
    // Lets go of whatever the renderer has captured.
    itemRenderer = nullptr;
    Panel::OnDisposing();
}

} // namespace Toolkit
