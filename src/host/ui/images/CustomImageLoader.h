#pragma once

#include "engine/scene/Coroutine.h"
#include "engine/toolkit/Loader.h"

/// Where the image shown came from.
enum class CustomLoadType { None = 0, Http = 1, Assets = 2, Local = 3, Resources = 4 };

/// The loader of every UI image: web addresses (with an optional disk cache), local files, assets of the asset
/// loader, and, for anything else, the toolkit's own lookup. Its routines run on the persistent routine runner, so
/// they go on while the widget's object is inactive.
class CustomImageLoader : public Toolkit::Loader {
public:
    READONLY static inline std::string cacheApplicationPath;
    READONLY static inline std::string persistentApplicationPath;
    READONLY static inline std::string streamingApplicationPath;
    READONLY static inline std::string cacheImgDirPath;
    /// Takes the file name.
    READONLY static inline std::string cacheImgPathFormat;

    /// One-shot: each is cleared just before it is called.
    Delegate<void(bool)> onHttpLoadComplete;
    Delegate<void(bool)> onLocalLoadComplete;

    CustomImageLoader();

    PROPERTY CustomLoadType customLoadType() const;
    PROPERTY bool httpCacheEnable() const;
    PROPERTY void set_httpCacheEnable(bool value);
    PROPERTY bool assetSpriteModeEnable() const;
    PROPERTY void set_assetSpriteModeEnable(bool value);

    void OnHttpLoadComplete(const Delegate<void(bool)>& callback);
    void OnLocalLoadComplete(const Delegate<void(bool)>& callback);

    bool IsHttpUrl() const;
    bool IsLocalUrl() const;
    bool IsAssetsFullUrl() const;
    std::string GetNetResFullUrl() const;

    void StopLastLoadCoroutine();
    ALLOW_DESTROYED void Dispose() override;

    static void DeleteCacheImgFile(const std::string& url);
    static void CheckCacheImgDir();

protected:
    void LoadExternal() override;
    void FreeExternal(const Ref<Toolkit::TextureRegion>& texture) override;

private:
    static void InitPaths();
    static std::string CachePathOf(const std::string& url);

    Routine BeginLoadHttp(std::string httpUrl, bool forceWeb);
    Routine BeginLoadLocal(std::string realUrl);
    Ref<Coroutine> Run(Routine routine);
    void CallHttpComplete(bool success);
    void CallLocalComplete(bool success);

    CustomLoadType _customLoadType = CustomLoadType::None;
    bool _httpCacheEnable = false;
    bool _assetSpriteModeEnable = false;
    Ref<Coroutine> _lastHttpLoadCoroutine;
    Ref<Coroutine> _lastLocalLoadCoroutine;
};
