/*
 * Keeps the preferences in memory as one map from key to typed value, and on disk as JSON. The
 * first access fills `g_store` through `Loaded`; setters and deletions alter only the memory and
 * mark it as changed. `Save` writes the whole map when the mark is set, either on request or from
 * the `kFlush` system at shutdown. `Reload` drops the map, so the next access reads the file
 * again.
 */
#include "engine/preferences/PlayerPrefs.h"

#include <map>
#include <variant>

#include "core/File.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/json/JToken.h"
#include "engine/scene/Application.h"
#include "engine/scene/Frame.h"

namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    std::map<std::string, Value> values;
    bool changed = false;
};

std::optional<Store> g_store;

std::string FilePath() {
    return file::Join(Application::persistentDataPath(), "PlayerPrefs.json");
}

/// The file has a section a type, since a float that is not finite is written as text.
constexpr const char* kSections[] = {"int", "float", "string"};

Store Parse(std::string_view content) {
    Store store;
    const Ref<JObject> document = JObject::Parse(content);
    const auto read = [&](const char* name, auto convert) {
        const JObject& section = document->At(name).ToObject();
        for (const std::string& key : section.keys())
            store.values[key] = std::invoke(convert, section.At(key));
    };
    // Later sections win: a key that stands under both "int" and "string" ends up as a string.
    read(kSections[0], &JToken::ToInt);
    read(kSections[1], &JToken::ToFloat);
    read(kSections[2], &JToken::ToString);
    return store;
}

/// A damaged file counts as empty. One that cannot be read throws, so that it is not overwritten later.
Store& Loaded() {
    if (g_store)
        return *g_store;
    const std::string path = FilePath();
    try {
        // When this throws an `IoError`, `g_store` stays empty, so the next access tries the file
        // again.
        g_store = file::IsFile(path) ? Parse(file::ReadText(path)) : Store();
    } catch (const IoError&) {
        throw;
    } catch (const Error& error) {
        logging::Warning(text::Format("the preferences in {0} are damaged and start empty: {1}", path, error.what()));
        // Not marked as changed, so the damaged file stays on disk until a change is saved.
        g_store = Store();
    }
    return *g_store;
}

void Put(const std::string& key, const Value& value) {
    Store& store = Loaded();
    const auto [entry, added] = store.values.try_emplace(key, value);
    // A change of type counts too: the int 1 and the float 1.0 compare as different. Storing an
    // equal value leaves the mark alone and spares a write.
    store.changed |= added || entry->second != value;
    entry->second = value;
}

/// After the other systems, which may still store something as they stop.
const frame::System kFlush(frame::Phase::Shutdown, "preferences", &PlayerPrefs::Save, 1000);

} // namespace

template <class T>
std::optional<T> preferences::Find(const std::string& key) {
    const auto found = Loaded().values.find(key);
    const T* value = found == Loaded().values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? std::optional(*value) : std::nullopt;
}

template std::optional<int> preferences::Find(const std::string&);
template std::optional<float> preferences::Find(const std::string&);
template std::optional<std::string> preferences::Find(const std::string&);

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return preferences::Find<int>(key).value_or(defaultValue);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return preferences::Find<float>(key).value_or(defaultValue);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return preferences::Find<std::string>(key).value_or(defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Put(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Put(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

// True for a value of any type, so `GetInt` may still give its default for such a key.
bool PlayerPrefs::HasKey(const std::string& key) {
    return Loaded().values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& store = Loaded();
    store.changed |= store.values.erase(key) > 0;
}

void PlayerPrefs::DeleteAll() {
    // Does not read the old file, so this works even when that would throw. The mark makes `Save`
    // write empty sections over it.
    g_store = Store{.values = {}, .changed = true};
}

void PlayerPrefs::Save() {
    if (!g_store || !g_store->changed)
        return;
    const auto document = New<JObject>();
    for (const char* section : kSections)
        document->Put(section, New<JObject>());
    for (const auto& [key, value] : g_store->values) {
        const Variant stored = std::visit([](const auto& held) { return Variant(held); }, value);
        // The index of the held type picks the section: 0 for int, 1 for float, 2 for string.
        // `Value` and `kSections` must therefore keep the same order.
        document->GetObject(kSections[value.index()])->Set(key, stored);
    }
    file::WriteAtomically(FilePath(), document->ToJson(JsonFormatting::Indented));
    g_store->changed = false;
}

void PlayerPrefs::Reload() {
    g_store.reset();
}
