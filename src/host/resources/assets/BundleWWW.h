#pragma once

#include "host/resources/assets/Bundle.h"

class WebRequest;

namespace Tessik {

/// A bundle that is fetched from the resource server, checked, saved into the local store and then opened.
class BundleWWW final : public Bundle {
public:
    enum class ErrorCode { Unknown = -1, Success = 0, NetworkError = 1, SaveError = 2 };
    using Hook = Delegate<void(Ref<BundleWWW>)>;

    /// An asynchronous fetch needs permission, which `Resume` gives.
    static inline Hook onApplyBegin;
    static inline Hook onDownloadBegin;
    /// `errorCode` tells how it went.
    static inline Hook onDownloadEnd;

    BundleWWW(const std::string& url, const std::string& localPath, const std::string& hash, bool async);

    READONLY Ref<WebRequest> webRequest;
    /// Where the bundle is saved.
    READONLY std::string filePath;
    /// Fetch in the background, and ask first.
    READONLY bool asyncModule = false;
    READONLY ErrorCode errorCode = ErrorCode::Unknown;

    /// True while the bundle is not done.
    bool MoveNext();
    PROPERTY Variant Current();
    void Reset();

    PROPERTY bool isDone() override;
    /// Begins the fetch, or retries a failed one.
    void Resume() override;
    void CloseWebRequest();

protected:
    void OnLoad() override;
    void OnUnload() override;

private:
    void BeginDownload();
    void CompleteDownload();
    void SaveBundle();

    bool _loadComplete = false;
};

} // namespace Tessik
