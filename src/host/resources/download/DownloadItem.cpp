#include "host/resources/download/DownloadItem.h"

#include "core/File.h"
#include "core/Log.h"
#include "host/resources/download/DownloadManager.h"
#include "host/resources/files/FileTool.h"

namespace {

Ref<DownloadManager> RequireManager() {
    const Ref<DownloadManager> manager = DownloadItem::downloadManager();
    if (!manager)
        throw NullError("A download item needs a DownloadManager");
    return manager;
}

} // namespace

DownloadItem::DownloadItem(const std::string& url, const std::string& filepath, int filelength)
    : m_srcUrl(url), m_fileNameWithoutExt(file::Stem(url)), m_fileExt(file::Extension(url)), m_saveFilePath(filepath),
      m_fileLength(filelength) {}

Ref<DownloadManager> DownloadItem::downloadManager() {
    return DownloadManager::ins();
}

bool DownloadItem::isStartDownload() const {
    return m_isStartDownload;
}

std::string DownloadItem::URL() const {
    const Ref<DownloadManager> manager = RequireManager();
    return (m_isNetFiles ? manager->GetCurLBNetCfgUrl(curLBIndex) : manager->GetCurLBNetResUrl(curLBIndex)) + m_srcUrl;
}

std::optional<Bytes> DownloadItem::GetData() {
    return std::nullopt;
}

void DownloadItem::StartDownload(const Callback&, bool, int) {
    ResetLBIndex();
    ResetFailedCount();
    if (m_srcUrl.empty() || m_saveFilePath.empty() || LeavesStore())
        return;
    try {
        FileTool::CreateDirectory(m_saveFilePath, true);
    } catch (const IoError& error) {
        // The write tries again, and its failure reaches the callback.
        logging::Warning(error.what());
    }
}

bool DownloadItem::LeavesStore() const {
    return !m_saveFilePath.empty() && !m_srcUrl.empty() && !file::IsSafeRelativePath(m_srcUrl);
}

bool DownloadItem::TryExchangeLBIndex() {
    const Ref<DownloadManager> manager = RequireManager();
    if (manager->isLBUrlValid() && ++curLBIndex < manager->GetResourceLBCount())
        return true;
    ResetLBIndex();
    return false;
}

void DownloadItem::ResetLBIndex() {
    curLBIndex = 0;
}

void DownloadItem::DoFailedCount() {
    ++m_failedCount;
}

void DownloadItem::ResetFailedCount() {
    m_failedCount = 0;
}

bool DownloadItem::IsFailedMax() const {
    return m_failedCount >= (RequireManager()->isLBUrlValid() ? m_maxFailedCountInLB : m_maxFailedCount);
}
