/*
 * Serves the built-in resources from one store that lays the files on disk over the embedded ones.
 * The store is opened on first use, and the static methods of Resources pass their work on to it
 * or, for unloading, to all open stores.
 */
#include "engine/assets/Resources.h"

#include "core/Embedded.h"
#include "core/File.h"
#include "engine/assets/Store.h"
#include "engine/scene/Application.h"
#include "engine/scene/NameLookups.h"

namespace assets {
namespace {

/// Files on disk, and beneath them the embedded files of the same folder.
class FolderStore final : public Store {
public:
    FolderStore(const std::string& root, const std::string& folder) : m_root(root) {
        std::vector<std::string> paths;
        for (const std::string_view path : embedded::List(folder + "/"))
            paths.emplace_back(path);
        // A file that is in both places is listed twice here; SetFiles drops the duplicate.
        for (const std::string& name : file::List(file::Join(root, folder), file::Depth::Recursive))
            paths.push_back(file::Join(folder, name));
        // The short name lacks the first folder: "Resources/UI/Base.json" goes by "UI/Base.json".
        SetFiles(std::move(paths), [](std::string_view path) { return std::string(path.substr(path.find('/') + 1)); });
    }

private:
    Bytes ReadFile(const std::string& path) override {
        const std::string onDisk = file::Join(m_root, path);
        // The disk is asked at each read, so a file there hides the embedded one of the same path.
        const std::optional<std::string_view> builtIn = file::IsFile(onDisk) ? std::nullopt : embedded::Find(path);
        return builtIn ? ToBytes(*builtIn) : file::ReadBytes(onDisk);
    }

    std::string m_root;
};

} // namespace

Ref<Store> OpenFolder(const std::string& root, const std::string& folder) {
    const Ref<Store> store = New<FolderStore>(root, folder);
    store->Open();
    return store;
}

Store& BuiltInStore() {
    // The path is taken at the first call and kept from then on.
    static const Ref<Store> store = OpenFolder(Application::streamingAssetsPath(), "Resources");
    return *store;
}

} // namespace assets

Ref<Object> Resources::Load(std::string_view path, Type type) {
    lookups::CountByName();
    return assets::BuiltInStore().LoadByName(path, type);
}

void Resources::UnloadAsset(const Ref<Object>& asset) {
    if (asset)
        assets::Store::Unload(*asset);
}

void Resources::UnloadUnusedAssets() {
    assets::Store::UnloadUnused();
}
