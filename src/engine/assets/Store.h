#pragma once

#include <functional>
#include <map>
#include <unordered_map>

#include "core/Text.h"
#include "engine/assets/Importer.h"

class SceneObject;

namespace assets {

/// A set of files by project path, and the assets that have been made of them: a bundle, or the built-in resources.
/// References in its files reach into every other store that is open. Main thread only.
class Store : public RefCounted {
public:
    /// Hears of every file that an import uses. The packer learns the dependencies of bundles this way.
    static inline std::function<void(const std::string& user, const std::string& used)> onReference;

    /// Sorted.
    const std::vector<std::string>& paths() const { return m_paths; }

    /// The asset of `path`, or of "path#part"; the same object for as long as it is loaded. Nothing when the file
    /// gives no such asset. An error names the file. `content` saves the read when the caller has done it.
    Ref<Object> Load(const std::string& reference, Type type, std::optional<ByteView> content = std::nullopt);
    /// The detached root objects of a scene file.
    std::vector<Ref<SceneObject>> ReadScene(const std::string& path, std::optional<ByteView> content = std::nullopt);

    /// The files, with the part that `name` has, that go by it.
    std::vector<std::string> FindByName(std::string_view name) const;
    /// The first asset that a file of that name gives. A damaged file is logged and gives nothing.
    Ref<Object> LoadByName(std::string_view name, Type type);

    /// Makes the store's files reachable from the others, until it is closed.
    void Open();
    void Close(bool destroyAssets);

    static void Unload(const Object& asset);
    static void UnloadUnused();

protected:
    /// A file goes by its path and by its `shortName`, with or without the extension, ignoring case.
    void SetFiles(std::vector<std::string> paths, std::string (*shortName)(std::string_view path));

    virtual Bytes ReadFile(const std::string& path) = 0;

private:
    class FileImport;

    /// What one run of an importer made.
    struct Loaded {
        Importer::Function importer;
        std::string part;
        Ref<Object> asset;
        std::vector<Ref<Object>> owned;
        /// Every object made, with the number of references that it had before anybody else knew it.
        std::vector<std::pair<Ref<Object>, int>> ownCounts;

        Ref<Object> Pick(const std::string& wantedPart, Type type) const;
        void CountOwnReferences();
        bool IsUsed() const;
        void Destroy() const;
    };

    Loaded RunImporter(Importer::Function importer, const std::string& path, const std::string& part, Type type,
                       std::optional<ByteView> content);
    /// The store that holds the file, this one first, and the file's path there.
    std::optional<std::pair<Ref<Store>, std::string>> Locate(const std::string& path);
    /// Destroys what `select` picks; true when it picked any.
    bool UnloadWhere(const std::function<bool(const Loaded&)>& select);

    std::vector<std::string> m_paths;
    std::unordered_map<std::string, std::vector<size_t>, text::IgnoreCaseHash, text::IgnoreCaseEqual> m_byName;
    std::multimap<std::string, Loaded> m_loaded;
};

/// The files of `root`/`folder` on disk, under project paths that begin with `folder`.
Ref<Store> OpenFolder(const std::string& root, const std::string& folder);
/// The store behind `Resources`.
Store& BuiltInStore();

inline constexpr std::string_view kSceneExtension = ".scene";
/// Appended to an image's name, it names the file of the texture's settings.
inline constexpr std::string_view kImportSettingsExtension = ".import";

} // namespace assets
