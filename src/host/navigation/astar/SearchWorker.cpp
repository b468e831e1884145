/*
 * Runs searches on a thread that lives as long as the object. The caller takes the job from
 * Prepare, fills it in, calls Start and polls Result. The flag m_running, guarded by the mutex,
 * decides which side may touch the job and the search.
 */
#include "host/navigation/astar/SearchWorker.h"

#include "core/Log.h"

namespace navigation {

SearchWorker::SearchWorker() : m_thread(&SearchWorker::Work, this) {}

SearchWorker::~SearchWorker() {
    Stop();
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

SearchWorker::Job& SearchWorker::Prepare() {
    Stop();
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_running; });
    return m_job;
}

void SearchWorker::Start() {
    const std::lock_guard lock(m_mutex);
    // Needs Prepare first: clearing the flag under a running search would undo its stop.
    m_stop = false;
    m_job.query.stop = &m_stop;
    m_running = true;
    m_changed.notify_all();
}

const FlatSearch* SearchWorker::Result() {
    const std::lock_guard lock(m_mutex);
    return m_running ? nullptr : &m_search;
}

void SearchWorker::Work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_running || m_closing; });
        if (m_closing)
            return;
        // Unlocked while it searches, so that Result can answer null at once.
        lock.unlock();
        const auto passable = [cells = m_job.passable.data()](uint32_t index) { return cells[index] != 0; };
        if (!logging::Guarded([&] { m_search.Run(m_job.query, m_job.width, m_job.height, passable); }))
            m_search = FlatSearch();
        lock.lock();
        m_running = false;
        m_changed.notify_all();
    }
}

} // namespace navigation
