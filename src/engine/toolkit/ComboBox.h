#pragma once

#include "engine/toolkit/Label.h"

namespace Toolkit {

/// A title that the player picks from a list, which a click opens below it.
class ComboBox : public TitledPanel {
public:
    List<std::string> items;
    /// The URL of the list item that shows the choices.
    std::string dropdownUrl;
    /// A longer list scrolls.
    int visibleItemCount = 8;

    ComboBox() { set_opaque(true); }

    /// -1 for none. Setting it shows that item as the title and raises no event.
    SERIALIZED PROPERTY int selectedIndex() const { return m_selectedIndex; }
    PROPERTY void set_selectedIndex(int value);

    PROPERTY EventListener& onChanged() { return Listener(events::kChanged); }

protected:
    NATIVE_ONLY void OnEvent(EventContext& context) override;

private:
    void Open();
    void Close();
    void OnPick(EventContext& context);

    int m_selectedIndex = -1;
    /// Covers the root while the list is open, so that a touch elsewhere closes it.
    Ref<Panel> m_cover;
};

} // namespace Toolkit
