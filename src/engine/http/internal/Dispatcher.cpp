/*
 * Routes a transfer to the thread that can serve it. Local paths are read on the disk pool, an
 * address without a scheme fails on the calling thread, and the rest go to one network thread that
 * runs its exchanges through a single libcurl multi handle. These routes end in Transfer::Finish,
 * which wakes the waiting owner. Network downloads that save to a file are finished on the disk
 * pool, so that a slow flush does not hold up the other connections.
 */
#include "engine/http/internal/Dispatcher.h"

#include <algorithm>
#include <list>
#include <thread>

#include "core/Text.h"
#include "core/WorkerPool.h"
#include "engine/http/internal/CurlExchange.h"

namespace http {
namespace {

/// As many as there are downloads at once, so that no file waits for another one's flush.
constexpr size_t kDiskThreads = 5;
constexpr int kIdleMilliseconds = 60'000;
constexpr std::string_view kFileScheme = "file://";

/// Drives every network transfer on one thread, over connections that they share.
class CurlWorker {
public:
    explicit CurlWorker(WorkerPool& disk) : m_disk(disk) {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK || !(m_multi = curl_multi_init()))
            throw StateError("Cannot start the HTTP library");
        // Started last because Run uses the multi handle at once.
        m_thread = std::thread([this] { Run(); });
    }

    ~CurlWorker() {
        // The flag is set before the wakeup, so the loop sees it when its poll returns. The join
        // comes before the cleanup because Run still removes handles from m_multi on its way out.
        m_stopping = true;
        curl_multi_wakeup(m_multi);
        m_thread.join();
        curl_multi_cleanup(m_multi);
    }

    void Add(std::shared_ptr<Transfer> transfer) {
        const std::lock_guard lock(m_mutex);
        m_arrivals.push_back(std::move(transfer));
        curl_multi_wakeup(m_multi);
    }

private:
    using Exchanges = std::list<CurlExchange>;

    void Run() {
        while (!m_stopping) {
            for (const auto& transfer : TakeArrivals())
                Begin(transfer);
            EndAborted();
            int running = 0;
            curl_multi_perform(m_multi, &running);
            EndCompleted();
            // libcurl remembers a wakeup sent while the loop is busy and makes this call return at
            // once, so an arrival or abort in that gap does not wait out the idle time.
            curl_multi_poll(m_multi, nullptr, 0, kIdleMilliseconds, nullptr);
        }
        while (!m_exchanges.empty())
            End(m_exchanges.begin(), CURLE_ABORTED_BY_CALLBACK);
    }

    // Takes the whole list in one swap, so that Begin runs without the lock and Add is not held up
    // by it.
    std::vector<std::shared_ptr<Transfer>> TakeArrivals() {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_arrivals, {});
    }

    void Begin(const std::shared_ptr<Transfer>& transfer) {
        try {
            m_exchanges.emplace_front(transfer);
        } catch (const std::exception& error) {
            transfer->Fail(Response::Failure::Network, error.what());
            transfer->Finish();
            return;
        }
        // An abort that came before this line had no handler to call; EndAborted finds it through
        // isDone later in the same pass.
        transfer->SetAbortHandler([this] { curl_multi_wakeup(m_multi); });
        if (curl_multi_add_handle(m_multi, m_exchanges.front().handle()) != CURLM_OK)
            End(m_exchanges.begin(), CURLE_FAILED_INIT);
    }

    void EndAborted() {
        for (auto next = m_exchanges.begin(); next != m_exchanges.end();) {
            // The iterator moves on before End erases its element; a list keeps its other
            // iterators valid.
            if (const auto exchange = next++; exchange->transfer()->isDone())
                End(exchange, CURLE_ABORTED_BY_CALLBACK);
        }
    }

    void EndCompleted() {
        int remaining = 0;
        while (const CURLMsg* message = curl_multi_info_read(m_multi, &remaining)) {
            // The message does not outlive the removal of its handle in End, so the handle and the
            // result are both read from it beforehand.
            if (message->msg == CURLMSG_DONE)
                End(std::ranges::find(m_exchanges, message->easy_handle, &CurlExchange::handle), message->data.result);
        }
    }

    // Holds its own reference to the transfer, because erasing the exchange drops the one it is
    // read from. The abort handler is cleared since it points at this worker, which the transfer
    // may outlive.
    void End(Exchanges::iterator exchange, CURLcode result) {
        const std::shared_ptr<Transfer> transfer = exchange->transfer();
        exchange->Report(result);
        curl_multi_remove_handle(m_multi, exchange->handle());
        m_exchanges.erase(exchange);
        transfer->SetAbortHandler(nullptr);
        if (transfer->request.savePath.empty())
            transfer->Finish();
        else
            m_disk.Post([transfer] { transfer->Finish(); });
    }

    WorkerPool& m_disk;
    CURLM* m_multi = nullptr;
    Exchanges m_exchanges;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<Transfer>> m_arrivals;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

std::string PercentDecode(std::string_view encoded) {
    int length = 0;
    // libcurl allocates the result, so curl_free must release it. The returned length is used
    // because a decoded %00 would cut a C string short.
    const std::unique_ptr<char, decltype(&curl_free)> decoded(
        curl_easy_unescape(nullptr, std::string(encoded).c_str(), static_cast<int>(encoded.size()), &length),
        &curl_free);
    return decoded ? std::string(decoded.get(), length) : std::string();
}

/// Nothing for an address that names no file.
std::optional<std::string> LocalPath(const std::string& url) {
    if (url.starts_with('/'))
        return url;
    if (text::StartsWithIgnoreCase(url, kFileScheme))
        return PercentDecode(std::string_view(url).substr(kFileScheme.size()));
    return std::nullopt;
}

void ReadLocalFile(Transfer& transfer, const std::string& path) {
    if (transfer.request.method != "GET")
        return transfer.SetSource(405, false);
    if (!file::IsFile(path))
        return transfer.SetSource(404, false);
    try {
        file::Reader reader(path);
        transfer.SetSource(200, false);
        transfer.totalBytes = reader.size();
        // A 1000-byte file gets a 1000-byte buffer; a larger one is read in pieces of 256 KiB.
        // Receive returns false after an abort or a failed write, which ends the reading early.
        Bytes buffer(std::min<int64_t>(reader.size(), 256 * 1024));
        size_t count = reader.Read(buffer);
        while (count > 0 && transfer.Receive({buffer.data(), count}))
            count = reader.Read(buffer);
    } catch (const std::exception& error) {
        transfer.Fail(Response::Failure::Network, error.what());
    }
}

// The order matters: network is destroyed first, and while its thread ends the open exchanges it
// may still post to disk.
struct Workers {
    WorkerPool disk{kDiskThreads};
    CurlWorker network{disk};
};

} // namespace

void Dispatch(std::shared_ptr<Transfer> transfer) {
    // Built by the first call. If that throws, the exception reaches the caller and the next call
    // tries again.
    static Workers workers;
    if (std::optional<std::string> path = LocalPath(transfer->request.url)) {
        workers.disk.Post([transfer, path = std::move(*path)] {
            ReadLocalFile(*transfer, path);
            transfer->Finish();
        });
    } else if (transfer->request.url.find("://") == std::string::npos) {
        // libcurl would take the first word of a relative path for a host.
        transfer->Fail(Response::Failure::Network, "Malformed URL");
        transfer->Finish();
    } else {
        workers.network.Add(std::move(transfer));
    }
}

} // namespace http
