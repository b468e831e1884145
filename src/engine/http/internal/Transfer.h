#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/File.h"
#include "engine/crypto/Md5.h"
#include "engine/http/WebRequest.h"

namespace http {

struct Request {
    std::string url;
    std::string method;
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<Bytes> body;
    int timeout = 0;
    int stallTimeout = 0;
    int64_t maxResponseBytes = 0;
    /// Empty to keep the response in memory.
    std::string savePath;
    std::optional<ExpectedContent> expected;
};

struct Response {
    enum class Failure { None, Network, Save };

    int64_t status = 0;
    Failure failure = Failure::None;
    std::string failureText;
    bool originTrusted = false;
    Bytes body;
};

inline bool IsErrorStatus(int64_t status) {
    return status >= 400;
}

/// What a `WebRequest` shares with the worker that serves it. One worker at a time feeds it the body and then
/// finishes it; the owner sees nothing of the response before that.
class Transfer {
public:
    /// Fixed once the request is sent.
    Request request;
    bool sent = false;

    std::atomic<int64_t> receivedBytes = 0;
    /// 0 or less while unknown.
    std::atomic<int64_t> totalBytes = 0;

    bool isDone() const { return m_done; }
    /// An empty one until the transfer is done.
    const Response& response() const;
    void Wait();
    void Abort();

    // For the worker. None of these throws.

    /// `wake` is called when the transfer is aborted.
    void SetAbortHandler(std::function<void()> wake);
    void SetSource(int64_t status, bool originTrusted);
    /// False when the transfer should stop.
    bool Receive(ByteView bytes);
    /// The first failure is the one reported.
    void Fail(Response::Failure failure, std::string text);
    /// Checks the body and puts the file in place, which blocks until the disk has it.
    void Finish();

private:
    bool goesToFile() const { return !request.savePath.empty() && !IsErrorStatus(m_pending.status); }
    bool hasFailed() const { return m_pending.failure != Response::Failure::None; }
    void Store(ByteView bytes);
    void CheckContent();
    file::AtomicWriter& writer();
    template <class Action>
    void FailOnError(Action action);

    Response m_pending;
    std::optional<file::AtomicWriter> m_writer;
    std::optional<Md5> m_md5;

    /// Guards the members below, and the replacement of the file.
    std::mutex m_mutex;
    std::condition_variable m_finished;
    std::function<void()> m_wake;
    Response m_response;
    std::atomic<bool> m_done = false;
};

} // namespace http
