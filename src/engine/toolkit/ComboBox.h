#pragma once

#include "core/Collections.h"
#include "engine/toolkit/Label.h"

namespace Toolkit {

/// Shows the chosen one of a list of texts as its title. A click opens a drop-down list of them below it on the
/// root; a click on an entry chooses it and closes the list, and a second click on the box closes it unchosen.
class ComboBox : public TitledPanel {
public:
    ComboBox();

    /// The texts shown. Setting them keeps `selectedIndex` when it is still in range, else chooses none.
    PROPERTY List<std::string> items() const { return m_items; }
    PROPERTY void set_items(const List<std::string>& value);
    /// What each entry stands for, by index; may be shorter than `items`.
    List<std::string> values;
    /// -1 for none. Setting it raises no event.
    PROPERTY int selectedIndex() const { return m_selectedIndex; }
    PROPERTY void set_selectedIndex(int value);
    /// The chosen entry's value, or empty.
    PROPERTY std::string value() const;
    /// Chooses the first entry with that value, or none.
    PROPERTY void set_value(const std::string& value);
    /// The rows of the drop-down list, each `rowHeight` high.
    float rowHeight = 30.0f;
    PROPERTY bool isDropdownShown() const;

    /// A click on an entry has changed `selectedIndex`.
    PROPERTY EventListener& onChanged() { return Listener(events::kChanged); }

    /// Opens the drop-down list, or closes it when open.
    void ToggleDropdown();

protected:
    NATIVE_ONLY void OnEvent(EventContext& context) override;
    NATIVE_ONLY void OnDisposing() override;

private:
    void CloseDropdown();
    void Choose(int index);

    List<std::string> m_items;
    int m_selectedIndex = -1;
    Ref<Panel> m_dropdown;
};

} // namespace Toolkit
