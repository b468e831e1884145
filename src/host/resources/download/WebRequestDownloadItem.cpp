#include "host/resources/download/WebRequestDownloadItem.h"

#include "core/File.h"
#include "core/Format.h"
#include "core/Log.h"
#include "host/resources/download/DownloadManager.h"
#include "host/resources/download/internal/RetryDialog.h"
#include "host/resources/manifest/MD5Util.h"
#include "host/services/logging/Debugger.h"

namespace {

/// Ends the transfer when its routine is stopped.
struct AbortOnExit {
    Ref<WebRequest> request;

    ~AbortOnExit() {
        if (request)
            request->Abort();
    }
};

void LogFailure(const std::string& fault, const std::string& address) {
    logging::Warning(text::Format("Download Error:{0} [{1}]", fault, address));
}

} // namespace

WebRequestDownloadItem::WebRequestDownloadItem(ManifestTool::ResInfo& resInfo, const std::string& url,
                                               const std::string& filepath)
    : DownloadItem(url, filepath, resInfo.Size), m_resInfo(&resInfo) {
    m_isNetFiles = resInfo.IsNetFile;
}

WebRequestDownloadItem::WebRequestDownloadItem(bool isNetFiles, const std::string& url, const std::string& filepath,
                                               int filelength)
    : DownloadItem(url, filepath, filelength) {
    m_isNetFiles = isNetFiles;
}

Ref<ManifestTool::ResInfo> WebRequestDownloadItem::GetResInfo() const {
    return m_resInfo;
}

std::optional<Bytes> WebRequestDownloadItem::GetData() {
    if (!m_webRequest)
        return std::nullopt;
    const bool saved = !m_saveFilePath.empty() && m_webRequest->isDone() && !m_webRequest->error();
    return saved ? file::TryReadBytes(m_saveFilePath) : m_webRequest->data();
}

float WebRequestDownloadItem::GetProcess() {
    return m_webRequest ? m_webRequest->progress() : 0.0f;
}

int64_t WebRequestDownloadItem::GetCurrentLength() {
    if (!m_webRequest)
        return 0;
    return m_last_record_length = m_webRequest->downloadedBytes();
}

int64_t WebRequestDownloadItem::GetLastRecordLength() const {
    return m_last_record_length;
}

int64_t WebRequestDownloadItem::GetLength() {
    return m_fileLength;
}

int64_t WebRequestDownloadItem::ReceivedByteCount() const {
    return m_earlierAttemptsByteCount + (m_webRequest ? m_webRequest->downloadedBytes() : 0);
}

void WebRequestDownloadItem::Destroy() {
    ReplaceRequest(nullptr);
}

void WebRequestDownloadItem::ReplaceRequest(const Ref<WebRequest>& request) {
    if (m_webRequest)
        m_webRequest->Abort();
    m_earlierAttemptsByteCount = ReceivedByteCount();
    m_webRequest = request;
    m_isStartDownload = static_cast<bool>(request);
}

void WebRequestDownloadItem::StartDownload(const Callback& callback, bool untilSuccess, int timeout) {
    DownloadItem::StartDownload(callback, untilSuccess, timeout);
    StartAttempt(callback, untilSuccess, timeout);
}

void WebRequestDownloadItem::StartAttempt(const Callback& callback, bool untilSuccess, int timeout) {
    downloadManager()->StartCoroutine(RunAttempt(callback, untilSuccess, timeout));
}

Routine WebRequestDownloadItem::RunAttempt(Callback callback, bool untilSuccess, int timeout) {
    const auto endOfFrame = New<WaitForEndOfFrame>();
    const std::string address = URL();
    if (LeavesStore()) {
        co_yield endOfFrame;
        LogFailure("The path leaves the store", address);
        callback(this, false);
        co_return;
    }

    Debugger::Log(text::Format("StartDownload:{0}", address));
    const Ref<WebRequest> request = CreateRequest(address, timeout);
    const AbortOnExit abortOnExit{request};
    ReplaceRequest(request);
    request->Send();
    do {
        co_yield endOfFrame;
    } while (!request->isDone());
    if (m_webRequest != request)
        co_return;
    m_isStartDownload = false;

    const std::string fault = FindFault(*request);
    if (!fault.empty())
        LogFailure(fault, address);
    if (fault.empty() || request->isSaveError())
        callback(this, fault.empty());
    else
        OnAttemptFailed(callback, untilSuccess, timeout);
}

Ref<WebRequest> WebRequestDownloadItem::CreateRequest(const std::string& address, int timeout) {
    const auto request = New<WebRequest>(address);
    request->timeout = timeout;
    if (m_saveFilePath.empty() && m_resInfo)
        request->maxResponseBytes = m_resInfo->Size;
    else if (m_resInfo)
        request->SaveTo(m_saveFilePath, http::ExpectedContent{m_resInfo->Size, m_resInfo->MD5});
    else if (!m_saveFilePath.empty())
        request->SaveTo(m_saveFilePath);
    return request;
}

std::string WebRequestDownloadItem::FindFault(WebRequest& request) {
    if (const std::optional<std::string> error = request.error())
        return *error;
    // The request itself checks what it saves.
    const bool unchecked = m_resInfo && m_saveFilePath.empty();
    if (unchecked && !text::EqualsIgnoreCase(MD5Util::GetBufferMD5(request.data()), m_resInfo->MD5))
        return "Received content with another MD5 than " + m_resInfo->MD5;
    return "";
}

void WebRequestDownloadItem::OnAttemptFailed(const Callback& callback, bool untilSuccess, int timeout) {
    if (TryExchangeLBIndex())
        return StartAttempt(callback, untilSuccess, timeout);
    if (!untilSuccess)
        return callback(this, false);
    DoFailedCount();
    if (!IsFailedMax())
        return StartAttempt(callback, untilSuccess, timeout);
    download::ShowRetryDialog(download::kNetworkErrorTip, [=, self = Ref(this)] {
        self->ResetFailedCount();
        self->StartAttempt(callback, untilSuccess, timeout);
    });
}
