/*
 * Picks the language from the stored preference, or from the location's default when none is
 * stored, and looks texts up in the shared start-up table by key and column.
 */
#include "host/ui/language/LanguageManager.h"

#include "core/Format.h"
#include "host/services/logging/PlayerPrefsCache.h"
#include "host/ui/language/BaseLanguage.h"

LanguageManager::LanguageManager() {
    InitCurLanguage();
    languageMap = BaseLanguage::languageMap();
    LoadNetFilesLanguage();
}

LanguageType LanguageManager::GetDefaultLanguageType() {
    return defaultLanguageTypes.GetOr(Const::CurLocation, LanguageType::CN);
}

std::string LanguageManager::GetString(const std::string& key) const {
    const List<std::string> texts = languageMap.GetOr(key, nullptr);
    // Lists differ in length, so the column is checked before it is read.
    return texts && curLanguageIndex < texts.Count() ? texts[curLanguageIndex] : std::string();
}

std::string LanguageManager::GetStringFormat(const std::string& key, const VarArgs& args) const {
    return text::FormatList(GetString(key), args);
}

void LanguageManager::LoadNetFilesLanguage() {}

void LanguageManager::InitCurLanguage() {
    const auto stored =
        LanguageType{PlayerPrefsCache::GetInt(_curLanguageKey, static_cast<int>(GetDefaultLanguageType()))};
    // A stored number outside the known languages becomes CN, not the location's default.
    curLanguage = stored >= LanguageType::CN && stored <= LanguageType::EN ? stored : LanguageType::CN;
    curLanguageIndex = static_cast<int>(curLanguage) - 1;
}
