#pragma once

#include "core/Delegate.h"
#include "host/services/links/Links.h"

namespace Toolkit {
class Panel;
}

namespace links {

/// The boot's panels: the boot panel, the logo and the repair panel. While none is installed the boot runs without
/// them: the logo's marks pass at once and there is no boot panel.
class BootPanels : public Link<BootPanels> {
public:
    static constexpr const char* kName = "boot panels";

    virtual void ShowBoot() = 0;
    virtual void CloseBoot() = 0;
    /// Null while the boot panel is not open.
    virtual Toolkit::Panel* BootPanel() = 0;
    /// The state line; empty hides it.
    virtual void SetBootText(const std::string& text) = 0;
    /// `next` runs at the logo's fade-in mark.
    virtual void FadeInLogo(const Action& next) = 0;
    /// `next` runs at the logo's fade-out mark, at once when it has passed or there is no logo.
    virtual void FadeOutLogo(const Action& next) = 0;
    /// Shows the repair panel, with the logo above it while the logo is open.
    virtual void ShowResFix() = 0;
    virtual void CloseResFix() = 0;
    /// Starts a repair at once, when the repair panel is open.
    virtual void BeginFix() = 0;
};

} // namespace links
