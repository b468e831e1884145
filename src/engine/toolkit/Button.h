#pragma once

#include "engine/toolkit/Label.h"

namespace Toolkit {

enum class ButtonMode {
    Push,
    /// A click switches `selected`.
    Toggle,
    /// A click sets `selected`.
    Radio,
};

/// Shows its state through its controllers "pressed" and "selected", whose page 1 is the named state.
class Button : public TitledPanel {
public:
    ButtonMode mode = ButtonMode::Push;

    Button() { set_opaque(true); }

    /// Setting it raises no event.
    SERIALIZED PROPERTY bool selected() const { return m_selected; }
    PROPERTY void set_selected(bool value);

    /// A click has changed `selected`.
    PROPERTY EventListener& onChanged() { return Listener(events::kChanged); }

protected:
    NATIVE_ONLY void OnEvent(EventContext& context) override;

private:
    void ShowState(std::string_view controllerName, bool active);

    bool m_selected = false;
};

} // namespace Toolkit
