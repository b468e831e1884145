#pragma once

#include "host/services/links/Links.h"
#include "host/ui/dialogs/ModalPanel.h"
#include "host/ui/language/LanguageManager.h"

namespace download {

inline constexpr const char* kNetworkErrorTip = "Base_NetworkErrorTip";

inline std::string Localized(const std::string& key) {
    return LanguageManager::Ins().GetString(key);
}

/// The left button quits the application. Nothing when the dialog cannot be created.
inline Ref<ModalPanel> ShowRetryDialog(const std::string& textKey, const Action& retry) {
    return ModalPanel::Show(Localized(textKey), "", "", &links::QuitApplication, retry, true);
}

} // namespace download
