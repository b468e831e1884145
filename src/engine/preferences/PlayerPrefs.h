#pragma once

#include <optional>
#include <string>

/// Small values that outlive the run, in "PlayerPrefs.json" of the persistent folder. A key holds one value; read
/// as another type it gives the default. Changes reach the disk by `Save`, and at shutdown. Main thread only.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    /// Replaces the file in one step when something has changed. Throws `IoError`; the changes then stay pending.
    static void Save();
    /// Forgets what was not saved and reads the file again.
    static void Reload();
};

namespace preferences {

/// The value under `key` when it is a `T`: `int`, `float` or `std::string`.
template <class T>
std::optional<T> Find(const std::string& key);

} // namespace preferences
