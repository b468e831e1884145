/*
 * Runs the reading part of load operations on one background thread and completes them in the
 * frame's input phase. Begin queues an operation along with its task. FinishReady later calls
 * Finish, which collects the reading's result and then runs Complete on the calling thread.
 */
#include "engine/assets/LoadOperation.h"

#include <condition_variable>
#include <deque>
#include <thread>

#include "core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/Frame.h"

/// The loading thread, and the operations in the order of their beginning, which is also the order of their end.
class LoadingQueue {
public:
    static LoadingQueue& Get() {
        static LoadingQueue queue;
        return queue;
    }

    ~LoadingQueue() { Stop(); }

    void Add(LoadOperation& operation, std::function<void()> read) {
        std::packaged_task<void()> task(std::move(read));
        operation.m_reading = task.get_future();
        m_operations.emplace_back(&operation);

        const std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Work(); });
        m_wake.notify_one();
    }

    void FinishReady() {
        // Stops at the first unfinished operation, even if later ones are ready. The count is
        // taken beforehand, so operations begun by a Complete wait for the next call.
        for (size_t count = m_operations.size(); count > 0 && IsReady(*m_operations.front()); --count) {
            const Ref<LoadOperation> operation = std::move(m_operations.front());
            m_operations.pop_front();
            operation->Finish();
        }
    }

    void Stop() {
        if (m_thread.joinable()) {
            {
                const std::lock_guard lock(m_mutex);
                m_tasks.clear();
                // Waiting tasks are dropped, but one already running is finished before the join
                // returns.
                m_tasks.emplace_back();
            }
            m_wake.notify_one();
            m_thread.join();
        }
        m_operations.clear();
    }

private:
    static bool IsReady(const LoadOperation& operation) {
        // An invalid future means that Finish has already run. With a fixed time step everything
        // counts as ready and Finish waits, so thread speed does not decide the frame.
        return !operation.m_reading.valid() || Application::launch.fixedDeltaTime > 0.0 ||
               operation.m_reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    /// An empty task ends the thread.
    void Work() {
        while (true) {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return !m_tasks.empty(); });
            std::packaged_task<void()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            // Reading without the lock lets Add queue more meanwhile.
            lock.unlock();
            if (!task.valid())
                return;
            task();
        }
    }

    std::deque<Ref<LoadOperation>> m_operations;
    // Guards m_tasks only; m_operations must stay on one thread.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::packaged_task<void()>> m_tasks;
    std::thread m_thread;
};

namespace {

const frame::System kFinish(frame::Phase::Input, "asset loads", [] { LoadingQueue::Get().FinishReady(); });
const frame::System kStop(
    frame::Phase::Shutdown, "asset loads", [] { LoadingQueue::Get().Stop(); }, -101);

} // namespace

void LoadOperation::Begin(std::function<void()> read) {
    LoadingQueue::Get().Add(*this, std::move(read));
}

void LoadOperation::Finish() {
    if (!m_reading.valid())
        return;
    logging::Guarded([this] {
        // Emptied first, so a Finish called from within Complete returns at once. If the reading
        // threw, get() rethrows and Complete is skipped.
        std::exchange(m_reading, {}).get();
        Complete();
    });
    m_done = true;
}
