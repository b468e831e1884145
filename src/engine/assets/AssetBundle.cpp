/*
 * Loads assets and scenes out of a zip archive, at once or through requests. A `BundleStore` joins
 * the archive to the general asset store, and the bundle and its requests share it by reference. A
 * request does its reading in the work given to `Begin` and leaves the making of objects to
 * `Complete`. The bundle can be closed between the two, so `Complete` asks `isOpen` before it uses
 * the store.
 */
#include "engine/assets/AssetBundle.h"

#include "core/File.h"
#include "core/Log.h"
#include "engine/assets/Store.h"
#include "engine/io/Gzip.h"
#include "engine/io/ZipFile.h"

namespace assets {

class BundleStore final : public Store {
public:
    explicit BundleStore(ZipFile& archive) : m_archive(&archive) {
        std::vector<std::string> files = archive.names();
        // Names that end in a slash are a zip archive's directories, which hold nothing to load.
        std::erase_if(files, [](const std::string& name) { return name.ends_with('/'); });
        SetFiles(std::move(files), &file::Name);
    }

    bool isOpen() const { return m_open; }

    void CloseArchive(bool destroyAssets) {
        // Marked closed before anything is torn down, so that a request which completes from here
        // on leaves the store alone. The archive closes last.
        m_open = false;
        Close(destroyAssets);
        m_archive->Close();
    }

    /// For the loading thread: nothing when the bundle has been closed meanwhile.
    std::optional<Bytes> Prefetch(const std::string& reference) const {
        try {
            // Only the part before '#' names a file: "a.glb#Walk" reads "a.glb". Without a '#' the
            // whole reference is used.
            return m_archive->Read(reference.substr(0, reference.find('#')));
        } catch (const StateError&) {
            return std::nullopt;
        }
    }

    // A name can match files of several kinds, so the first match that is a scene is taken. Having
    // none throws, which ends the work of a `SceneRequest`.
    std::string FindScene(std::string_view name) const {
        for (const std::string& path : FindByName(name)) {
            if (path.ends_with(kSceneExtension))
                return path;
        }
        throw ArgumentError("the bundle has no scene " + std::string(name));
    }

    Scene& OpenScene(const std::string& path, LoadSceneMode mode, std::optional<ByteView> content = std::nullopt) {
        return SceneManager::OpenScene(file::Stem(path), ReadScene(path, content), mode);
    }

private:
    // A file that the archive does not have reads as empty bytes.
    Bytes ReadFile(const std::string& path) override { return m_archive->Read(path).value_or(Bytes()); }

    const Ref<ZipFile> m_archive;
    bool m_open = true;
};

} // namespace assets

namespace {

// Sums everything from `position` to the stream's end in pieces of 64 KB. Each piece continues
// from the last result, so the sum equals that of the whole in one go.
uint32_t ChecksumFrom(Stream& stream, int64_t position) {
    Bytes buffer(64 * 1024);
    uint32_t crc = 0;
    while (const size_t count = stream.ReadAt(position, buffer)) {
        crc = gzip::Crc32({buffer.data(), count}, crc);
        position += static_cast<int64_t>(count);
    }
    return crc;
}

Ref<ZipFile> OpenArchive(const std::string& path, uint32_t crc, int64_t offset) {
    const Ref<Stream> stream = New<FileStream>(path);
    // A `crc` of 0 skips the check. Any other value costs a full read of the file from `offset`
    // before the archive is opened.
    if (crc != 0 && ChecksumFrom(*stream, offset) != crc)
        throw FormatError(path + ": the checksum does not match");
    return New<ZipFile>(*stream, path, offset);
}

// The scene's path is found and its file read in the work; the scene itself opens in `Complete`.
// The request's own reference keeps the store alive after the bundle has let go of it.
class SceneRequest final : public LoadOperation {
public:
    SceneRequest(assets::BundleStore& store, const std::string& name, LoadSceneMode mode)
        : m_store(&store), m_mode(mode) {
        Begin([this, name] {
            m_path = m_store->FindScene(name);
            m_content = m_store->Prefetch(m_path);
        });
    }

private:
    void Complete() override {
        const std::optional<Bytes> content = std::exchange(m_content, {});
        // A bundle closed in the meantime means that no scene opens.
        if (m_store->isOpen())
            m_store->OpenScene(m_path, m_mode, content);
    }

    Ref<assets::BundleStore> m_store;
    LoadSceneMode m_mode;
    std::string m_path;
    std::optional<Bytes> m_content;
};

} // namespace

AssetBundle::AssetBundle(const std::string& path, ZipFile& archive) : m_store(New<assets::BundleStore>(archive)) {
    m_name = file::Name(path);
    m_store->Open();
}

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, uint32_t crc, int64_t offset) {
    Ref<AssetBundle> bundle;
    // `bundle` is assigned only at the end, so a file that is missing or fails its checksum gives
    // null.
    logging::Guarded([&] { bundle = New<AssetBundle>(path, *OpenArchive(path, crc, offset)); });
    return bundle;
}

Ref<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path, uint32_t crc, int64_t offset) {
    return New<AssetBundleCreateRequest>(path, crc, offset);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> paths = m_store->paths();
    std::erase_if(paths, [](const std::string& path) {
        return path.ends_with(assets::kSceneExtension) || path.ends_with(assets::kImportSettingsExtension);
    });
    return paths;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> paths;
    std::ranges::copy_if(m_store->paths(), std::back_inserter(paths),
                         [](const std::string& path) { return path.ends_with(assets::kSceneExtension); });
    return paths;
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return !m_store->FindByName(assetName).empty();
}

Ref<Object> AssetBundle::LoadAsset(std::string_view assetName, Type type) {
    return m_store->LoadByName(assetName, type);
}

Ref<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& assetName, Type type) {
    return New<AssetBundleRequest>(*m_store, assetName, type);
}

Ref<Scene> AssetBundle::LoadScene(std::string_view sceneName, LoadSceneMode mode) {
    // Held for the length of the call: `OnDestroying` empties `m_store`, so the store could
    // otherwise vanish if the bundle were destroyed while the scene opens.
    const Ref<assets::BundleStore> store = m_store;
    Ref<Scene> scene;
    logging::Guarded([&] { scene = &store->OpenScene(store->FindScene(sceneName), mode); });
    return scene;
}

Ref<LoadOperation> AssetBundle::LoadSceneAsync(const std::string& sceneName, LoadSceneMode mode) {
    return New<SceneRequest>(*m_store, sceneName, mode);
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // Closed here with the caller's choice, before the bundle is destroyed, because `OnDestroying`
    // closes with false and would leave the loaded assets alone.
    m_store->CloseArchive(unloadAllLoadedObjects);
    DestroyImmediate(this);
}

void AssetBundle::OnDestroying() {
    // The member is emptied before the store closes. Requests that still hold the store find it
    // closed.
    std::exchange(m_store, nullptr)->CloseArchive(false);
}

Ref<Object> AssetBundle::CloneAsset() const {
    throw ArgumentError("a bundle cannot be copied");
}

AssetBundleCreateRequest::AssetBundleCreateRequest(const std::string& path, uint32_t crc, int64_t offset)
    : m_path(path) {
    // Only the archive is opened in the work; the bundle, which is an engine object, is made from
    // it in `Complete`.
    Begin([this, crc, offset] { m_archive = OpenArchive(m_path, crc, offset); });
}

Ref<AssetBundle> AssetBundleCreateRequest::assetBundle() {
    // Must come before the read, as `m_bundle` is set only in `Complete`.
    Finish();
    return m_bundle;
}

void AssetBundleCreateRequest::Complete() {
    m_bundle = New<AssetBundle>(m_path, *std::exchange(m_archive, nullptr));
}

// With exactly one match the reference becomes that file's path and its content is read ahead.
// With several, or none, it stays the plain name and `Complete` leaves the search to `LoadByName`.
AssetBundleRequest::AssetBundleRequest(assets::BundleStore& store, const std::string& assetName, Type type)
    : m_store(&store), m_reference(assetName), m_type(type) {
    const std::vector<std::string> files = store.FindByName(assetName);
    if (files.size() == 1)
        m_reference = files.front();
    // Which of several files of one name gives the type shows only when they are imported.
    Begin([this, certain = files.size() == 1] { m_content = certain ? m_store->Prefetch(m_reference) : std::nullopt; });
}

Ref<Object> AssetBundleRequest::asset() {
    Finish();
    return m_asset;
}

void AssetBundleRequest::Complete() {
    const std::optional<Bytes> content = std::exchange(m_content, {});
    // Content is absent when the name was not certain or nothing could be read ahead, and the load
    // then goes by name. When the bundle is closed, `m_asset` stays null.
    if (m_store->isOpen())
        m_asset = content ? m_store->Load(m_reference, m_type, content) : m_store->LoadByName(m_reference, m_type);
}
