#include "engine/toolkit/Controller.h"

#include "core/Error.h"
#include "engine/toolkit/Panel.h"

namespace Toolkit {

void Gear::Apply(int page, bool animate) {
    const Ref<Widget> widget = m_owner.Lock();
    if (!widget || page < 0 || page >= static_cast<int>(m_values.size()))
        return;
    const Variant& value = m_values[static_cast<size_t>(page)];
    if (m_hides) {
        widget->SetVisibility(widget->m_visibleOnPage, value.As<bool>());
        return;
    }
    if (!m_property)
        return;
    if (animate && m_duration > 0 && value.IsNumber()) {
        const Variant current = m_property->Get(widget.get());
        const Ref<Tweener> tweener = Tweens::To(current.As<float>(), value.As<float>(), m_duration);
        const Weak<Gear> self(this);
        tweener->apply = [self](Tweener& running) {
            if (const Ref<Gear> gear = self.Lock())
                gear->SetProperty(Variant(running.value.x));
        };
        tweener->SetTarget(Variant(Ref<Gear>(this)));
        return;
    }
    SetProperty(value);
}

void Gear::SetProperty(const Variant& value) {
    if (const Ref<Widget> widget = m_owner.Lock(); widget && m_property)
        m_property->Set(widget.get(), value);
}

void Controller::set_selectedIndex(int value) {
    if (value < 0 || value >= pageCount())
        throw RangeError("page " + std::to_string(value) + " is outside 0.." + std::to_string(pageCount() - 1) +
                         " of the controller " + name);
    if (value == m_selectedIndex)
        return;
    m_selectedIndex = value;
    ApplyGears(true);
    if (IsAlive())
        Dispatch(events::kChanged);
}

std::string Controller::selectedPage() const {
    return m_selectedIndex < pageCount() ? m_pages[static_cast<size_t>(m_selectedIndex)] : std::string();
}

void Controller::set_selectedPage(const std::string& value) {
    int index = 0;
    for (int i = 0; i < pageCount(); ++i)
        if (m_pages[static_cast<size_t>(i)] == value) {
            index = i;
            break;
        }
    if (pageCount() > 0)
        set_selectedIndex(index);
}

void Controller::SelectQuietly(int index) {
    if (index < 0 || index >= pageCount())
        throw RangeError("page " + std::to_string(index) + " is outside 0.." + std::to_string(pageCount() - 1) +
                         " of the controller " + name);
    m_selectedIndex = index;
    ApplyGears(false);
}

void Controller::ApplyGears(bool animate) {
    const std::vector<Ref<Gear>> gears = m_gears;
    for (const Ref<Gear>& gear : gears)
        gear->Apply(m_selectedIndex, animate);
}

void Controller::Dispose() {
    m_gears.clear();
    ClearListeners();
    MarkDestroyed();
}

} // namespace Toolkit
