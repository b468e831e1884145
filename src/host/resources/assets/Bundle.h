#pragma once

#include "engine/scene/Coroutine.h"
#include "engine/scene/Object.h"

class AssetBundle;
class AssetBundleCreateRequest;
class LoadOperation;

namespace Tessik {

/// A counted handle to an engine bundle that is opened from a file at once. A routine can yield any kind of bundle
/// to wait until it is done.
class Bundle : public AsyncOperation {
public:
    Bundle(const std::string& url, const std::string& hash);

    READONLY int references = 0;
    READONLY List<Ref<Bundle>> dependencies;
    /// A file path or a URL.
    READONLY std::string path;
    std::string name;
    /// 32 hexadecimal digits.
    READONLY std::string version;
    uint32_t crc = 0;

    /// Why opening failed.
    PROPERTY virtual std::optional<std::string> error();
    PROPERTY virtual void set_error(const std::optional<std::string>& value);
    PROPERTY float progress() override;
    PROPERTY bool isDone() override;
    /// A fetch waits for permission, or for a retry.
    PROPERTY virtual bool paused();
    PROPERTY virtual void set_paused(bool value);
    PROPERTY virtual Ref<AssetBundle> assetBundle();
    virtual void Resume();

    void Load();
    void Unload();
    void Retain();
    void Release();

    /// A scene bundle loads the scene and gives nothing.
    Ref<Object> LoadAsset(const std::string& assetName, Type assetType, bool isAdditive = false);
    Ref<LoadOperation> LoadAssetAsync(const std::string& assetName, Type assetType, bool isAdditive = false);

    /// Blocks until an opening that needs no network has ended.
    void FinishOpening();

protected:
    virtual void OnLoad();
    virtual void OnUnload();

    /// Begins to open `file` in the background; `TakeOpened` then says when that has ended.
    void BeginOpening(const std::string& file);
    bool TakeOpened(const std::string& file);
    void OpenNow(const std::string& file);

    Ref<AssetBundle> _assetBundle;
    Ref<AssetBundleCreateRequest> m_request;

private:
    std::optional<std::string> m_error;
    bool m_paused = false;
};

/// A bundle that is opened from a file in the background.
class BundleAsync final : public Bundle {
public:
    BundleAsync(const std::string& url, const std::string& hash);

    /// True while the bundle is not done.
    bool MoveNext();
    PROPERTY Variant Current();
    void Reset();

    PROPERTY std::optional<std::string> error() override;
    PROPERTY void set_error(const std::optional<std::string>& value) override;
    PROPERTY bool isDone() override;
    PROPERTY Ref<AssetBundle> assetBundle() override;

protected:
    void OnLoad() override;
};

} // namespace Tessik
