#pragma once

#include "engine/toolkit/Panel.h"

namespace Toolkit {

enum class ListLayout { SingleColumn = 0, SingleRow = 1, FlowHorizontal = 2, FlowVertical = 3, Pagination = 4 };

/// Keeps widgets for reuse, by the URL that they were made from.
class ItemPool : public RefCounted {
public:
    /// Runs on each widget that the pool has to create.
    Delegate<void(Widget&)> initCallback;

    PROPERTY int count() const { return static_cast<int>(m_spare.size()); }
    /// Throws `ArgumentError` when the item cannot be created.
    Ref<Widget> Take(const std::string& url);
    /// Takes the widget from its parent.
    void Return(Widget& widget);
    /// Disposes the spare widgets.
    void Clear();

private:
    std::vector<Ref<Widget>> m_spare;
};

/// A panel that arranges its visible children. A column sets only their y, and a row only their x.
class ListView : public Panel {
public:
    /// The URL of the item that the pool gives when none is named.
    std::string defaultItem;
    /// Fills the item at an index when `numItems` is set.
    Delegate<void(int, Widget&)> itemRenderer;

    SERIALIZED PROPERTY ListLayout layout() const { return m_layout; }
    PROPERTY void set_layout(ListLayout value);
    /// Between columns, and between lines.
    SERIALIZED PROPERTY Vector2 gap() const { return m_gap; }
    PROPERTY void set_gap(Vector2 value);

    PROPERTY ItemPool& itemPool() const { return *m_pool; }
    Ref<Widget> AddItemFromPool(const std::string& url = "");
    void RemoveChildrenToPool();
    /// Setting it takes items from the pool or returns them, and renders every one. At most 10000.
    PROPERTY int numItems() const { return numChildren(); }
    PROPERTY void set_numItems(int value);
    /// Every item is a child, so the two indices agree.
    int ChildIndexToItemIndex(int childIndex) const { return childIndex; }
    int ItemIndexToChildIndex(int itemIndex) const { return itemIndex; }

    /// The first selected button; -1 for none. A click on a radio button leaves it the only one.
    PROPERTY int selectedIndex() const;
    PROPERTY void set_selectedIndex(int value);
    void ScrollToView(int index, bool animate = false);

    /// The data is the item.
    PROPERTY EventListener& onClickItem() { return Listener("onClickItem"); }

protected:
    NATIVE_ONLY virtual void OnItemClicked(Widget& item);

    NATIVE_ONLY Vector2 Arrange() override;
    NATIVE_ONLY void OnEvent(EventContext& context) override;
    NATIVE_ONLY void OnDisposing() override;

private:
    void ArrangeLine(int axis);
    void ArrangeFlow(int axis, bool paged);

    ListLayout m_layout = ListLayout::SingleColumn;
    Vector2 m_gap;
    Ref<ItemPool> m_pool = New<ItemPool>();
};

} // namespace Toolkit
