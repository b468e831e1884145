#pragma once

#include <string>

#include "core/Collections.h"
#include "host/scripthost/singleton/Singleton.h"
#include "host/services/config/Const.h"

/// Decides the language once, when it is first used, and answers the built-in texts in it.
class LanguageManager : public Singleton<LanguageManager> {
public:
    static inline Map<Location, LanguageType> defaultLanguageTypes = {
        {Location::CN, LanguageType::CN}, {Location::JP, LanguageType::JP}, {Location::TW, LanguageType::TC},
        {Location::KR, LanguageType::KR}, {Location::EN, LanguageType::EN},
    };

    READONLY LanguageType curLanguage = LanguageType::CN;
    READONLY int curLanguageIndex = 0;
    READONLY Map<std::string, List<std::string>> languageMap;

    LanguageManager();

    static LanguageType GetDefaultLanguageType();

    /// Empty for a missing key or column.
    std::string GetString(const std::string& key) const;
    std::string GetStringFormat(const std::string& key, const VarArgs& args) const;
    /// Does nothing; a patch may add texts from the data files here.
    void LoadNetFilesLanguage();

private:
    static constexpr const char* _curLanguageKey = "playerCurLanguageType";

    void InitCurLanguage();
};
