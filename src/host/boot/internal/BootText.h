#pragma once

#include <string>
#include <string_view>

#include "core/Log.h"
#include "host/ui/language/LanguageManager.h"

/// What the steps of the boot write to the log and show the player.
namespace boottext {

inline std::string Localized(const char* key) {
    return LanguageManager::Ins().GetString(key);
}

inline void Log(std::string_view step) {
    logging::Info("<color=#4A78EF>Boot:</color>" + std::string(step));
}

} // namespace boottext
