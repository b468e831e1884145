#pragma once

#include "engine/toolkit/Tweener.h"
#include "engine/toolkit/Widget.h"

namespace Toolkit {

class Controller;

/// Ties a widget to a controller of its parent: whether it shows on each page, or the value of one property.
class Gear : public RefCounted {
public:
    PROPERTY Ref<Widget> owner() const { return m_owner.Lock(); }

private:
    friend class Controller;
    friend class ItemBuilder;

    void Apply(int page, bool animate);
    void SetProperty(const Variant& value);

    Weak<Widget> m_owner;
    /// Null for a gear that shows and hides.
    const FieldInfo* m_property = nullptr;
    /// One a page.
    std::vector<Variant> m_values;
    /// Seconds over which a number, vector or colour changes.
    float m_duration = 0.0f;
    bool m_hides = false;
};

/// A named switch of a panel between pages.
class Controller : public EventDispatcher {
public:
    READONLY std::string name;

    PROPERTY int pageCount() const { return static_cast<int>(m_pages.size()); }
    /// Setting another page raises `onChanged`. Throws `RangeError` for a page that does not exist.
    PROPERTY int selectedIndex() const { return m_selectedIndex; }
    PROPERTY void set_selectedIndex(int value);
    /// An unknown name selects the first page.
    PROPERTY std::string selectedPage() const;
    PROPERTY void set_selectedPage(const std::string& value);
    /// Selects a page without raising `onChanged`.
    void SelectQuietly(int index);

    PROPERTY EventListener& onChanged() { return Listener(events::kChanged); }

private:
    friend class ItemBuilder;
    friend class Panel;

    void ApplyGears(bool animate);
    void Dispose();

    std::vector<std::string> m_pages;
    std::vector<Ref<Gear>> m_gears;
    int m_selectedIndex = 0;
};

} // namespace Toolkit
