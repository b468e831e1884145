/*
 * Collects a response on the worker's side and publishes it in one step. The worker fills
 * m_pending without a lock through SetSource, Receive and Fail; Finish then checks the content,
 * commits the file and moves the result to m_response under the mutex. Abort may set m_done first,
 * and then the worker's result is dropped.
 */
#include "engine/http/internal/Transfer.h"

#include "core/Format.h"
#include "core/Text.h"

namespace http {

const Response& Transfer::response() const {
    static const Response none;
    return m_done ? m_response : none;
}

void Transfer::Wait() {
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [this] { return isDone(); });
}

void Transfer::Abort() {
    const std::lock_guard lock(m_mutex);
    if (m_done)
        return;
    // Written straight to m_response, because the worker may be changing m_pending at this moment.
    m_response.failure = Response::Failure::Network;
    m_response.failureText = "Request aborted";
    m_done = true;
    m_finished.notify_all();
    if (m_wake)
        m_wake();
}

void Transfer::SetAbortHandler(std::function<void()> wake) {
    // Abort calls the handler under this lock, so once a null handler is set the old one is no
    // longer running.
    const std::lock_guard lock(m_mutex);
    m_wake = std::move(wake);
}

void Transfer::SetSource(int64_t status, bool originTrusted) {
    m_pending.status = status;
    m_pending.originTrusted = originTrusted;
}

template <class Action>
void Transfer::FailOnError(Action action) {
    try {
        action();
    } catch (const IoError& error) {
        Fail(Response::Failure::Save, error.what());
    } catch (const std::exception& error) {
        Fail(Response::Failure::Network, error.what());
    }
}

bool Transfer::Receive(ByteView bytes) {
    if (m_done)
        return false;
    FailOnError([&] { Store(bytes); });
    return !hasFailed();
}

void Transfer::Store(ByteView bytes) {
    const bool checked = goesToFile() && request.expected;
    // With 100 bytes expected and 90 received, a piece of 20 throws before any of it is stored.
    const int64_t limit = checked ? request.expected->size : request.maxResponseBytes;
    if (receivedBytes + std::ssize(bytes) > limit)
        throw RangeError(text::Format("The response is longer than {0} bytes", limit));
    if (goesToFile())
        writer().Write(bytes);
    else
        m_pending.body.insert(m_pending.body.end(), bytes.begin(), bytes.end());
    if (checked)
        (m_md5 ? *m_md5 : m_md5.emplace()).Add(bytes);
    receivedBytes += std::ssize(bytes);
}

void Transfer::Fail(Response::Failure failure, std::string text) {
    if (hasFailed())
        return;
    m_pending.failure = failure;
    m_pending.failureText = std::move(text);
}

void Transfer::Finish() {
    if (!hasFailed() && goesToFile() && request.expected)
        FailOnError([&] { CheckContent(); });

    // Held through Commit, so an abort either comes first and the file is not committed, or finds
    // the transfer done.
    const std::lock_guard lock(m_mutex);
    if (!m_done && !hasFailed() && goesToFile())
        FailOnError([&] { writer().Commit(); });
    m_writer.reset();
    if (m_done)
        return;
    m_response = std::move(m_pending);
    m_done = true;
    m_finished.notify_all();
}

void Transfer::CheckContent() {
    const auto& [size, md5] = *request.expected;
    if (receivedBytes != size)
        throw FormatError(text::Format("Received {0} bytes instead of {1}", receivedBytes.load(), size));
    // An empty body never reaches Store, so the digest of no bytes is compared.
    const std::string digest = text::ToHex(m_md5 ? m_md5->Finish() : Md5::Of({}));
    if (!text::EqualsIgnoreCase(digest, md5))
        throw FormatError(text::Format("Received content with MD5 {0} instead of {1}", digest, md5));
}

file::AtomicWriter& Transfer::writer() {
    // Created on first use; for an empty body that is the Commit in Finish.
    return m_writer ? *m_writer : m_writer.emplace(request.savePath);
}

} // namespace http
