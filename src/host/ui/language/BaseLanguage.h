#pragma once

#include <string>
#include <vector>

#include "core/Collections.h"

/// The texts that are shown before the scripts run.
class BaseLanguage {
public:
    /// By key, a text for each language in the order of `LanguageType`. It is filled on first use: with the built-in
    /// texts, then with those of the package's optional resource "Language/BaseLanguage".
    PROPERTY static Map<std::string, List<std::string>> languageMap();

    /// Replaces an earlier entry of the key.
    static void AddLanguage(const std::string& key, const std::vector<std::string>& values);
};
