#pragma once

#include <optional>
#include <string>

#include "core/Delegate.h"

class DownloadManager;

/// One file to fetch from the mirrors of a store: where it lies, which mirror is in use, and how often it failed.
class DownloadItem : public RefCounted {
public:
    /// Takes the item and whether it succeeded.
    using Callback = Delegate<void(Ref<DownloadItem>, bool)>;

    PROPERTY static Ref<DownloadManager> downloadManager();

    /// A request is in flight.
    PROPERTY bool isStartDownload() const;
    /// The file's address on the mirror in use.
    PROPERTY std::string URL() const;

    virtual std::optional<Bytes> GetData();
    /// Tries each mirror once. With `untilSuccess` a failure leads to more passes and then to the network error
    /// dialog instead of the callback. `timeout` is in seconds for each attempt; 0 means none.
    virtual void StartDownload(const Callback& callback = nullptr, bool untilSuccess = false, int timeout = 0);
    /// 0 to 1.
    virtual float GetProcess() = 0;
    virtual int64_t GetCurrentLength() = 0;
    virtual int64_t GetLength() = 0;
    virtual void Destroy() = 0;

    /// Moves to the next mirror. False, back at the first one, when there is none left.
    bool TryExchangeLBIndex();
    void ResetLBIndex();
    void DoFailedCount();
    void ResetFailedCount();
    bool IsFailedMax() const;

protected:
    /// An empty `filepath` keeps the bytes in memory.
    DownloadItem(const std::string& url, const std::string& filepath, int filelength);

    /// The file is to be saved, and its path would leave the store.
    bool LeavesStore() const;

    std::string m_srcUrl;
    std::string m_fileNameWithoutExt;
    std::string m_fileExt;
    std::string m_saveFilePath;
    int64_t m_fileLength = 0;
    bool m_isStartDownload = false;
    bool m_isNetFiles = false;
    int curLBIndex = 0;
    /// Failed passes over the mirrors, and how many are allowed with one mirror and with several.
    int m_failedCount = 0;
    int m_maxFailedCount = 3;
    int m_maxFailedCountInLB = 1;
};
