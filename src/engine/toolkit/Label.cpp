/*
 * Forwards the title and icon of a panel to its children, and shows a button's state through
 * controllers. Title calls look the text field up anew through GetTextField, so a replaced child
 * is picked up. Button changes its selection on clicks and maps its states to controller pages.
 */
#include "engine/toolkit/Label.h"

#include "engine/toolkit/Button.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/TextField.h"

namespace Toolkit {

std::string TitledPanel::title() const {
    const Ref<TextField> field = GetTextField();
    return field ? field->text() : m_title;
}

void TitledPanel::set_title(const std::string& value) {
    m_title = value;
    if (const Ref<TextField> field = GetTextField())
        field->set_text(value);
}

Color TitledPanel::titleColor() const {
    const Ref<TextField> field = GetTextField();
    return field ? field->color() : Color::white;
}

void TitledPanel::set_titleColor(Color value) {
    // Unlike the title, a colour set without a text field is not kept.
    if (const Ref<TextField> field = GetTextField())
        field->set_color(value);
}

std::string TitledPanel::icon() const {
    const Ref<Loader> loader = GetChildAs<Loader>("icon");
    return loader ? loader->url() : std::string();
}

void TitledPanel::set_icon(const std::string& value) {
    if (const Ref<Loader> loader = GetChildAs<Loader>("icon"))
        loader->set_url(value);
}

Ref<TextField> TitledPanel::GetTextField() const {
    const Ref<Widget> child = GetChild("title");
    if (const Ref<TextField> field = Cast<TextField>(child))
        return field;
    // Follows nested titled panels down until a text field or a dead end is found.
    if (const Ref<TitledPanel> titled = Cast<TitledPanel>(child))
        return titled->GetTextField();
    return nullptr;
}

void Button::set_selected(bool value) {
    if (m_selected == value)
        return;
    m_selected = value;
    ShowState("selected", value);
}

void Button::OnEvent(EventContext& context) {
    if (context.type == events::kTouchBegin) {
        ShowState("pressed", true);
    } else if (context.type == events::kTouchEnd) {
        ShowState("pressed", false);
    } else if (context.type == events::kClick) {
        // Clicking a selected radio button changes nothing. The event goes out after the new state
        // is set, and only for clicks, not for calls of set_selected.
        if (mode == ButtonMode::Toggle || (mode == ButtonMode::Radio && !m_selected)) {
            set_selected(!m_selected);
            Dispatch(events::kChanged);
        }
    }
}

void Button::ShowState(std::string_view controllerName, bool active) {
    const Ref<Controller> controller = GetController(controllerName);
    // Page 1 is the active state and page 0 the normal one, so a controller with a single page is
    // left alone.
    if (controller && controller->pageCount() > 1)
        controller->set_selectedIndex(active ? 1 : 0);
}

} // namespace Toolkit
