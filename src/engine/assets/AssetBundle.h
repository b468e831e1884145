#pragma once

#include "engine/assets/LoadOperation.h"
#include "engine/scene/Scene.h"

class AssetBundleCreateRequest;
class AssetBundleRequest;
class ZipFile;

namespace assets {
class BundleStore;
}

/// An open zip of asset files; see docs/formats/bundles.md. An asset goes by its project path or its file name, with
/// or without the extension, ignoring case. What is damaged is logged as an error, and gives nothing.
class AssetBundle final : public Object {
public:
    NATIVE_ONLY AssetBundle(const std::string& path, ZipFile& archive);

    /// The bundle begins `offset` bytes into the file. Unless `crc` is 0, it must be the CRC-32 of those bytes.
    static Ref<AssetBundle> LoadFromFile(const std::string& path, uint32_t crc = 0, int64_t offset = 0);
    static Ref<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path, uint32_t crc = 0,
                                                           int64_t offset = 0);

    /// Whether it holds a scene.
    PROPERTY bool isSceneBundle() const { return !GetAllScenePaths().empty(); }
    std::vector<std::string> GetAllAssetNames() const;
    std::vector<std::string> GetAllScenePaths() const;
    bool Contains(std::string_view assetName) const;

    /// The same object for as long as it is loaded. Without a type, the file's extension decides.
    Ref<Object> LoadAsset(std::string_view assetName, Type type = nullptr);
    Ref<AssetBundleRequest> LoadAssetAsync(const std::string& assetName, Type type = nullptr);
    /// A scene that cannot be read leaves the loaded ones as they are.
    Ref<Scene> LoadScene(std::string_view sceneName, LoadSceneMode mode = LoadSceneMode::Single);
    Ref<LoadOperation> LoadSceneAsync(const std::string& sceneName, LoadSceneMode mode = LoadSceneMode::Single);

    /// Closes and destroys the bundle. Its assets stay usable unless `unloadAllLoadedObjects` is set.
    void Unload(bool unloadAllLoadedObjects);

protected:
    void OnDestroying() override;
    Ref<Object> CloneAsset() const override;

private:
    Ref<assets::BundleStore> m_store;
};

/// The opening of a bundle in the background.
class AssetBundleCreateRequest final : public LoadOperation {
public:
    NATIVE_ONLY AssetBundleCreateRequest(const std::string& path, uint32_t crc, int64_t offset);

    /// Finishes the request if it is still running. Absent after a failure.
    PROPERTY Ref<AssetBundle> assetBundle();

private:
    void Complete() override;

    std::string m_path;
    Ref<ZipFile> m_archive;
    Ref<AssetBundle> m_bundle;
};

/// The loading of an asset in the background.
class AssetBundleRequest final : public LoadOperation {
public:
    NATIVE_ONLY AssetBundleRequest(assets::BundleStore& store, const std::string& assetName, Type type);

    /// Finishes the request if it is still running. Absent after a failure.
    PROPERTY Ref<Object> asset();

private:
    void Complete() override;

    Ref<assets::BundleStore> m_store;
    std::string m_reference;
    Type m_type;
    std::optional<Bytes> m_content;
    Ref<Object> m_asset;
};
