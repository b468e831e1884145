#include "engine/toolkit/ComboBox.h"

#include "engine/toolkit/Button.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/Shape.h"
#include "engine/toolkit/TextField.h"

namespace Toolkit {

ComboBox::ComboBox() {
    set_opaque(true);
}

void ComboBox::set_items(const List<std::string>& value) {
    m_items = value;
    set_selectedIndex(m_selectedIndex >= 0 && m_selectedIndex < m_items.Count() ? m_selectedIndex : -1);
}

void ComboBox::set_selectedIndex(int value) {
    m_selectedIndex = value >= 0 && value < m_items.Count() ? value : -1;
    set_title(m_selectedIndex >= 0 ? m_items[m_selectedIndex] : std::string());
}

std::string ComboBox::value() const {
    return m_selectedIndex >= 0 && m_selectedIndex < values.Count() ? values[m_selectedIndex] : std::string();
}

void ComboBox::set_value(const std::string& value) {
    int found = -1;
    for (int i = 0; i < values.Count() && found < 0; ++i)
        if (values[i] == value)
            found = i;
    set_selectedIndex(found);
}

bool ComboBox::isDropdownShown() const {
    return m_dropdown && m_dropdown->IsAlive() && m_dropdown->parent();
}

void ComboBox::OnEvent(EventContext& context) {
    if (context.type == events::kClick)
        ToggleDropdown();
}

void ComboBox::ToggleDropdown() {
    if (isDropdownShown()) {
        CloseDropdown();
        return;
    }
    Root& root = Root::inst();
    m_dropdown = New<Panel>();
    m_dropdown->set_name("dropdown");
    m_dropdown->set_opaque(true);
    const Vector2 below = root.GlobalToLocal(LocalToGlobal({0, height()}));
    m_dropdown->SetXY(below.x, below.y);
    m_dropdown->SetSize(width(), rowHeight * static_cast<float>(m_items.Count()));
    const Ref<Shape> back = New<Shape>();
    back->SetSize(m_dropdown->width(), m_dropdown->height());
    back->set_color(Color(0.12f, 0.13f, 0.16f, 0.96f));
    back->set_touchable(false);
    m_dropdown->AddChild(*back);
    const Weak<ComboBox> weak(Ref<ComboBox>(this));
    for (int i = 0; i < m_items.Count(); ++i) {
        const Ref<Button> row = New<Button>();
        row->set_name("item" + std::to_string(i));
        row->SetXY(0, rowHeight * static_cast<float>(i));
        row->SetSize(width(), rowHeight);
        const Ref<TextField> text = New<TextField>();
        text->set_name("title");
        text->SetSize(width(), rowHeight);
        text->set_touchable(false);
        row->AddChild(*text);
        row->set_title(m_items[i]);
        row->onClick().AddAction([weak, i] {
            if (const Ref<ComboBox> box = weak.Lock(); box && box->IsAlive())
                box->Choose(i);
        });
        m_dropdown->AddChild(*row);
    }
    root.AddChild(*m_dropdown);
}

void ComboBox::Choose(int index) {
    CloseDropdown();
    if (index == m_selectedIndex)
        return;
    set_selectedIndex(index);
    Dispatch(events::kChanged);
}

void ComboBox::CloseDropdown() {
    const Ref<Panel> dropdown = m_dropdown;
    m_dropdown = nullptr;
    if (dropdown && dropdown->IsAlive())
        dropdown->Dispose();
}

void ComboBox::OnDisposing() {
    CloseDropdown();
    TitledPanel::OnDisposing();
}

} // namespace Toolkit
