#pragma once

#include "engine/http/WebRequest.h"
#include "host/resources/download/DownloadItem.h"
#include "host/resources/manifest/ManifestTool.h"

/// Fetches by HTTP GET, as a routine of the downloader. A saved file is replaced in one step, and where there is a
/// manifest entry only by bytes with its size and MD5; other bytes are a failed attempt on that mirror.
class WebRequestDownloadItem final : public DownloadItem {
public:
    WebRequestDownloadItem(ManifestTool::ResInfo& resInfo, const std::string& url, const std::string& filepath);
    WebRequestDownloadItem(bool isNetFiles, const std::string& url, const std::string& filepath, int filelength = 0);

    Ref<ManifestTool::ResInfo> GetResInfo() const;

    /// Nothing without a request. The bytes of a saved item are read from its file.
    std::optional<Bytes> GetData() override;
    /// A file that cannot be written is reported to the callback at once, whatever `untilSuccess` says.
    void StartDownload(const Callback& callback = nullptr, bool untilSuccess = false, int timeout = 0) override;
    float GetProcess() override;
    int64_t GetCurrentLength() override;
    int64_t GetLastRecordLength() const;
    int64_t GetLength() override;
    /// Aborts the request; an unfinished attempt ends without a callback.
    void Destroy() override;

    /// Over all attempts, so it never goes down.
    int64_t ReceivedByteCount() const;

private:
    void StartAttempt(const Callback& callback, bool untilSuccess, int timeout);
    Routine RunAttempt(Callback callback, bool untilSuccess, int timeout);
    Ref<WebRequest> CreateRequest(const std::string& address, int timeout);
    /// Empty when the request brought the file.
    std::string FindFault(WebRequest& request);
    void OnAttemptFailed(const Callback& callback, bool untilSuccess, int timeout);
    void ReplaceRequest(const Ref<WebRequest>& request);

    Ref<ManifestTool::ResInfo> m_resInfo;
    Ref<WebRequest> m_webRequest;
    int64_t m_last_record_length = 0;
    int64_t m_earlierAttemptsByteCount = 0;
};
