#include "host/services/logging/PlayerPrefsCache.h"

#include "core/Format.h"
#include "core/Log.h"
#include "engine/preferences/PlayerPrefs.h"

namespace {

using OptionalText = std::optional<std::string>;

/// `T` is the stored type; `Cached` is that, or an optional of it.
template <class T, class Cached>
Cached ReadThrough(const Map<std::string, Cached>& cache, const OptionalText& key, const Cached& defaultValue) {
    if (!key)
        return defaultValue;
    if (!cache.ContainsKey(*key)) {
        const std::optional<T> stored = preferences::Find<T>(*key);
        cache.Set(*key, stored ? Cached(*stored) : defaultValue);
    }
    return cache.At(*key);
}

void Store(const std::string& key, int value) {
    PlayerPrefs::SetInt(key, value);
}

void Store(const std::string& key, float value) {
    PlayerPrefs::SetFloat(key, value);
}

void Store(const std::string& key, const OptionalText& value) {
    if (value)
        PlayerPrefs::SetString(key, *value);
    else
        PlayerPrefs::DeleteKey(key);
}

template <class Cached>
bool WriteThrough(const Map<std::string, Cached>& cache, const std::string& key, const Cached& current,
                  const Cached& value, bool flush) {
    const bool changed = value != current;
    try {
        if (changed || !PlayerPrefs::HasKey(key)) {
            Store(key, value);
            cache.Set(key, value);
        }
        if (flush)
            PlayerPrefs::Save();
    } catch (const Error& error) {
        logging::Error(text::Format("save prefs failed[key:{0},value:{1}]\n{2}", key, value, error.what()));
        return false;
    }
    return changed;
}

} // namespace

int PlayerPrefsCache::GetInt(const OptionalText& key, int defaultValue) {
    return ReadThrough<int>(s_intMap, key, defaultValue);
}

float PlayerPrefsCache::GetFloat(const OptionalText& key, float defaultValue) {
    return ReadThrough<float>(s_floatMap, key, defaultValue);
}

OptionalText PlayerPrefsCache::GetString(const OptionalText& key, const OptionalText& defaultValue) {
    return ReadThrough<std::string>(s_stringMap, key, defaultValue);
}

bool PlayerPrefsCache::GetBool(const OptionalText& key, bool defaultValue) {
    return GetInt(key, defaultValue ? 1 : 0) != 0;
}

bool PlayerPrefsCache::SaveInt(const OptionalText& key, int value, bool saveToDiskImmediately) {
    return key && WriteThrough(s_intMap, *key, GetInt(key, 0), value, saveToDiskImmediately);
}

bool PlayerPrefsCache::SaveFloat(const OptionalText& key, float value, bool saveToDiskImmediately) {
    return key && WriteThrough(s_floatMap, *key, GetFloat(key, 0.0f), value, saveToDiskImmediately);
}

bool PlayerPrefsCache::SaveString(const OptionalText& key, const OptionalText& value, bool saveToDiskImmediately) {
    return key && WriteThrough(s_stringMap, *key, GetString(key, std::nullopt), value, saveToDiskImmediately);
}

bool PlayerPrefsCache::SaveBool(const OptionalText& key, bool value, bool saveToDiskImmediately) {
    return SaveInt(key, value ? 1 : 0, saveToDiskImmediately);
}

void PlayerPrefsCache::Save() {
    PlayerPrefs::Save();
}

void PlayerPrefsCache::ResetCache() {
    s_stringMap.Clear();
    s_intMap.Clear();
    s_floatMap.Clear();
}

void PlayerPrefsCache::DeleteKey(const std::string& key, bool saveToDiskImmediately) {
    s_stringMap.Remove(key);
    s_intMap.Remove(key);
    s_floatMap.Remove(key);
    PlayerPrefs::DeleteKey(key);
    if (saveToDiskImmediately)
        Save();
}
