#pragma once

#include <optional>
#include <string>

#include "core/Collections.h"

/// A write-through cache in front of `PlayerPrefs`. A read caches its answer, the default included. An absent key
/// reads as the default and is never written.
class PlayerPrefsCache {
public:
    static int GetInt(const std::optional<std::string>& key, int defaultValue = 0);
    static float GetFloat(const std::optional<std::string>& key, float defaultValue = 0.0f);
    static std::optional<std::string> GetString(const std::optional<std::string>& key,
                                                const std::optional<std::string>& defaultValue = std::nullopt);
    static bool GetBool(const std::optional<std::string>& key, bool defaultValue = false);

    /// True when the value changed. One that only equals a cached default is stored all the same. A failed write
    /// is logged and gives false.
    static bool SaveInt(const std::optional<std::string>& key, int value, bool saveToDiskImmediately = false);
    static bool SaveFloat(const std::optional<std::string>& key, float value, bool saveToDiskImmediately = false);
    /// An absent value takes the key out of the store.
    static bool SaveString(const std::optional<std::string>& key, const std::optional<std::string>& value,
                           bool saveToDiskImmediately = false);
    static bool SaveBool(const std::optional<std::string>& key, bool value, bool saveToDiskImmediately = false);

    static void Save();
    /// Leaves the store as it is.
    static void ResetCache();
    static void DeleteKey(const std::string& key, bool saveToDiskImmediately = false);

private:
    static inline Map<std::string, std::optional<std::string>> s_stringMap;
    static inline Map<std::string, int> s_intMap;
    static inline Map<std::string, float> s_floatMap;
};
