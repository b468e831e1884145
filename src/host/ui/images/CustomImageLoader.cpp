/*
 * Loads an image by the form of its address: web, local file, asset, or else the base class's
 * lookup. Web and local loads are routines that wait for a request, then for decoding on another
 * thread, and create the texture only afterwards. As the address may change or the loader be
 * disposed during a wait, a routine compares its own copy of the address with the current one
 * before it delivers anything. The stored coroutine handles let a new load, a release or a
 * disposal stop the previous one.
 */
#include "host/ui/images/CustomImageLoader.h"

#include "core/File.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/Setting.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/http/WebRequest.h"
#include "engine/scene/Application.h"
#include "host/resources/assets/Asset.h"
#include "host/resources/assets/Assets.h"
#include "host/resources/assets/AssetsLoader.h"
#include "host/resources/manifest/MD5Util.h"
#include "host/scripthost/singleton/CoroutineManager.h"
#include "host/ui/images/internal/ImageDecoding.h"

namespace {

/// A web image larger than this is a failed load, whatever the server sends.
const Setting<int64_t> kMaxWebImageBytes("maxWebImageBytes", int64_t{16} << 20);
/// A web image of more pixels than this is a failed load, however small its file.
const Setting<int64_t> kMaxWebImagePixels("maxWebImagePixels", int64_t{4096} * 4096);

std::string FileAddress(const std::string& path) {
    return path.starts_with("file://") ? path : "file://" + path;
}

/// Starts decoding a downloaded file on the decoding thread; the routine yields the wait, then takes the texture.
struct Decoding {
    std::shared_ptr<imagedecoding::Result> result;

    // Copies the bytes, so the decoding does not depend on the request's buffer staying alive.
    Decoding(ByteView file, uint64_t maxPixels)
        : result(imagedecoding::Decode(Bytes(file.begin(), file.end()), maxPixels)) {}

    Ref<WaitUntil> Wait() const {
        // The predicate holds its own share of the result, so it stays valid even if this object
        // goes first. The acquire load keeps the later read of the pixels from moving ahead of the
        // flag check.
        return New<WaitUntil>([result = result] { return result->done.load(std::memory_order_acquire); });
    }

    /// Uploads the pixels, on the main thread; absent for what was no image or too large.
    Ref<Texture2D> Texture() const {
        // Call this once, and only after the wait has ended: the pixels are moved out into the
        // texture. A failed upload gives null, just like an undecodable file.
        if (!result->pixels)
            return nullptr;
        try {
            return Texture2D::FromPixels(std::move(*result->pixels));
        } catch (const std::exception&) {
            return nullptr;
        }
    }
};

uint64_t WebImagePixels() {
    // The lower bound of 1 is applied before the cast: a setting of -1 would otherwise turn into
    // the largest unsigned number and lift the limit.
    return static_cast<uint64_t>(std::max<int64_t>(kMaxWebImagePixels.Get(), 1));
}

} // namespace

CustomImageLoader::CustomImageLoader() {
    InitPaths();
}

// The paths are shared by all loaders and set once. The directory path is never empty afterwards,
// because a fixed suffix is appended, so it serves as the mark that this has run. Static methods
// call it too, as they may run before a loader exists.
void CustomImageLoader::InitPaths() {
    if (!cacheImgDirPath.empty())
        return;
    cacheApplicationPath = Application::temporaryCachePath();
    persistentApplicationPath = Application::persistentDataPath();
    streamingApplicationPath = Application::streamingAssetsPath();
    cacheImgDirPath = cacheApplicationPath + "/CustomLoaderHttp";
    cacheImgPathFormat = cacheImgDirPath + "/{0}";
}

CustomLoadType CustomImageLoader::customLoadType() const {
    return _customLoadType;
}

bool CustomImageLoader::httpCacheEnable() const {
    return _httpCacheEnable;
}

void CustomImageLoader::set_httpCacheEnable(bool value) {
    _httpCacheEnable = value;
}

bool CustomImageLoader::assetSpriteModeEnable() const {
    return _assetSpriteModeEnable;
}

void CustomImageLoader::set_assetSpriteModeEnable(bool value) {
    _assetSpriteModeEnable = value;
}

void CustomImageLoader::OnHttpLoadComplete(const Delegate<void(bool)>& callback) {
    onHttpLoadComplete = callback;
}

void CustomImageLoader::OnLocalLoadComplete(const Delegate<void(bool)>& callback) {
    onLocalLoadComplete = callback;
}

bool CustomImageLoader::IsHttpUrl() const {
    const std::string& address = url();
    return address.starts_with("http://") || address.starts_with("https://") || address.starts_with("ftp://");
}

// Each base path is checked for being empty first, since every string starts with the empty string
// and an unset path would make any address local.
bool CustomImageLoader::IsLocalUrl() const {
    const std::string& address = url();
    if (address.empty())
        return false;
    return address.starts_with("file://") ||
           (!cacheApplicationPath.empty() && address.starts_with(cacheApplicationPath)) ||
           (!persistentApplicationPath.empty() && address.starts_with(persistentApplicationPath)) ||
           (!streamingApplicationPath.empty() && address.starts_with(streamingApplicationPath));
}

bool CustomImageLoader::IsAssetsFullUrl() const {
    return url().starts_with("Assets/");
}

// For example, "icons/a.png" becomes "Assets/NetRes/icons/a.png".
std::string CustomImageLoader::GetNetResFullUrl() const {
    return "Assets/NetRes/" + url();
}

// Goes through pointers to the two members so that both are cleared, even when there is no runner
// to stop them.
void CustomImageLoader::StopLastLoadCoroutine() {
    const Ref<CoroutineManager> runner = CoroutineManager::Ins();
    for (Ref<Coroutine>* handle : {&_lastHttpLoadCoroutine, &_lastLocalLoadCoroutine}) {
        if (*handle && runner)
            runner->StopCoroutine(*handle);
        *handle = nullptr;
    }
}

// A repeated call returns at once. Pending callbacks are dropped without being called, and the
// routines are stopped before the base class tears down.
void CustomImageLoader::Dispose() {
    if (!IsAlive())
        return;
    StopLastLoadCoroutine();
    onHttpLoadComplete = nullptr;
    onLocalLoadComplete = nullptr;
    Loader::Dispose();
}

// The file name is the MD5 of the address, so one address maps to the same file every time,
// whatever characters it contains.
std::string CustomImageLoader::CachePathOf(const std::string& address) {
    InitPaths();
    return text::Format(cacheImgPathFormat, MD5Util::GetMD5(address, false));
}

// A missing file is no error, and a failure is logged and not passed on to the caller.
void CustomImageLoader::DeleteCacheImgFile(const std::string& address) {
    try {
        const std::string path = CachePathOf(address);
        if (file::Exists(path))
            file::Remove(path);
    } catch (const std::exception& error) {
        logging::Warning(std::string("DeleteCacheImgFile: ") + error.what());
    }
}

void CustomImageLoader::CheckCacheImgDir() {
    InitPaths();
    if (!file::IsDirectory(cacheImgDirPath))
        file::CreateDirectories(cacheImgDirPath);
}

// Stops the previous load first, so that it cannot deliver into the new one. The order of the
// tests matters: web addresses, then local ones, and only the rest are treated as asset paths.
void CustomImageLoader::LoadExternal() {
    _customLoadType = CustomLoadType::None;
    StopLastLoadCoroutine();
    if (IsHttpUrl()) {
        _customLoadType = CustomLoadType::Http;
        _lastHttpLoadCoroutine = Run(BeginLoadHttp(url(), false));
        return;
    }
    if (IsLocalUrl()) {
        _customLoadType = CustomLoadType::Local;
        _lastLocalLoadCoroutine = Run(BeginLoadLocal(url()));
        return;
    }
    const std::string path = IsAssetsFullUrl() ? url() : GetNetResFullUrl();
    if (Tessik::Assets::ContainsAsset(path)) {
        const Type type = _assetSpriteModeEnable ? TypeOf<Sprite>() : TypeOf<Texture2D>();
        const Ref<Tessik::Asset> handle = Tessik::AssetsLoader::Load(path, type, false);
        const Ref<Object> asset = handle ? handle->asset : nullptr;
        Ref<Toolkit::TextureRegion> region;
        if (_assetSpriteModeEnable) {
            if (const Ref<Sprite> sprite = Cast<Sprite>(asset))
                region = New<Toolkit::TextureRegion>(*sprite);
        } else if (const Ref<Texture2D> texture = Cast<Texture2D>(asset)) {
            region = New<Toolkit::TextureRegion>(*texture);
        }
        // An asset that is missing or of another type than the sprite mode asks for leaves the
        // region empty, and the load falls through to the base class.
        if (region) {
            _customLoadType = CustomLoadType::Assets;
            OnExternalLoadSuccess(region);
            return;
        }
    }
    _customLoadType = CustomLoadType::Resources;
    Loader::LoadExternal();
}

// Only web and local loads have a routine to stop. The region passed in is not touched here.
void CustomImageLoader::FreeExternal(const Ref<Toolkit::TextureRegion>& /*texture*/) {
    if (_customLoadType == CustomLoadType::Http || _customLoadType == CustomLoadType::Local)
        StopLastLoadCoroutine();
    _customLoadType = CustomLoadType::None;
}

// Gives null when there is no runner, which StopLastLoadCoroutine accepts as nothing to stop.
Ref<Coroutine> CustomImageLoader::Run(Routine routine) {
    const Ref<CoroutineManager> runner = CoroutineManager::Ins();
    return runner ? runner->StartCoroutine(routine) : nullptr;
}

void CustomImageLoader::CallHttpComplete(bool success) {
    // Emptying the field before the call means that a callback registered from inside the callback
    // is kept for the next load.
    const Delegate<void(bool)> callback = std::exchange(onHttpLoadComplete, nullptr);
    if (callback)
        callback(success);
}

void CustomImageLoader::CallLocalComplete(bool success) {
    const Delegate<void(bool)> callback = std::exchange(onLocalLoadComplete, nullptr);
    if (callback)
        callback(success);
}

// The address is taken by value because it must outlive the caller and stay fixed during the
// waits. With forceWeb the cached file is not read, but it may still be written.
Routine CustomImageLoader::BeginLoadHttp(std::string httpUrl, bool forceWeb) {
    // Keeps the loader's memory valid across the waits; whether it has been disposed is a separate
    // question, asked through IsAlive.
    const Ref<CustomImageLoader> self(this);
    std::string cachePath;
    bool fromCache = false;
    if (_httpCacheEnable) {
        cachePath = CachePathOf(httpUrl);
        // A cached file is used whatever its age, so a changed image on the server is not noticed
        // while the file exists and decodes.
        fromCache = !forceWeb && file::IsFile(cachePath);
    }
    const Ref<WebRequest> request = New<WebRequest>(fromCache ? FileAddress(cachePath) : httpUrl);
    request->maxResponseBytes = kMaxWebImageBytes.Get();
    request->Send();
    co_yield request;
    std::optional<Decoding> decoding;
    // Decoding is skipped for a failed request or one that is no longer wanted.
    if (!request->error() && IsAlive() && url() == httpUrl) {
        decoding.emplace(request->data(), WebImagePixels());
        co_yield decoding->Wait();
    }
    // Cleared before the results are delivered, so a new load started from a callback does not try
    // to stop this routine while it is still running.
    if (_lastHttpLoadCoroutine)
        _lastHttpLoadCoroutine = nullptr;
    // A stale routine ends silently: it reports neither success nor failure and calls no callback.
    if (!IsAlive() || url() != httpUrl)
        co_return;
    bool loaded = false;
    if (const std::optional<std::string> error = request->error()) {
        logging::Warning(text::Format("加载loaderHttp失败:{0}:\n{1}", *error, httpUrl));
    } else {
        // The decoding is present here: had its conditions failed above, there would have been no
        // second wait, and the checks since then would have ended the routine or taken the error
        // branch.
        if (const Ref<Texture2D> texture = decoding->Texture()) {
            loaded = true;
            OnExternalLoadSuccess(New<Toolkit::TextureRegion>(*texture));
            // The file is written only after the image has been decoded, so a reply that is no
            // image is not cached. A failed write is logged, and the load still counts as a
            // success.
            if (_httpCacheEnable && !fromCache) {
                logging::Info(text::Format("============BeginLoadHttp: 写文件{0}", cachePath));
                try {
                    CheckCacheImgDir();
                    file::WriteAtomically(cachePath, request->data());
                } catch (const std::exception& error) {
                    logging::Warning(
                        text::Format("保存缓存失败:{0}->{1}:\n{2}", std::string(error.what()), cachePath, httpUrl));
                }
            }
            CallHttpComplete(true);
        } else {
            logging::Warning(text::Format("加载loaderHttp成功但加载图失败:{0},", httpUrl));
        }
    }
    if (loaded)
        co_return;
    // The retry sets forceWeb, which makes its own fromCache false, so there is at most one. No
    // failure is reported yet; the second run does that if it fails too.
    if (fromCache) {
        // The cached file is damaged: fetch it again, which overwrites it.
        _lastHttpLoadCoroutine = Run(BeginLoadHttp(httpUrl, true));
        co_return;
    }
    OnExternalLoadFailed();
    CallHttpComplete(false);
}

// Follows the web routine without the cache and the retry. The byte limit is the same setting, but
// UINT64_MAX leaves the number of pixels unlimited.
Routine CustomImageLoader::BeginLoadLocal(std::string realUrl) {
    const Ref<CustomImageLoader> self(this);
    const Ref<WebRequest> request = New<WebRequest>(FileAddress(realUrl));
    request->maxResponseBytes = kMaxWebImageBytes.Get();
    request->Send();
    co_yield request;
    std::optional<Decoding> decoding;
    if (!request->error() && IsAlive() && url() == realUrl) {
        decoding.emplace(request->data(), UINT64_MAX);
        co_yield decoding->Wait();
    }
    _lastLocalLoadCoroutine = nullptr;
    if (!IsAlive() || url() != realUrl)
        co_return;
    if (const std::optional<std::string> error = request->error()) {
        logging::Warning(text::Format("加载loaderLocal失败:{0}:\n{1}", *error, realUrl));
    } else {
        if (const Ref<Texture2D> texture = decoding->Texture()) {
            OnExternalLoadSuccess(New<Toolkit::TextureRegion>(*texture));
            CallLocalComplete(true);
            co_return;
        }
        logging::Warning(text::Format("加载loaderLocal成功但加载图失败:{0},", realUrl));
    }
    // Reached after a request error or an undecodable file; the success path has already returned.
    OnExternalLoadFailed();
    CallLocalComplete(false);
}
