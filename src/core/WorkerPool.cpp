/*
 * Jobs wait in one queue under a single mutex; workers take them from the front, run them
 * unlocked, and return once the pool is stopping and the queue is empty.
 */
#include "core/WorkerPool.h"

#include "core/Log.h"

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void WorkerPool::Post(std::function<void()> job) {
    const std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(job));
    // With one idle thread, a second job queued before it wakes makes 2 > 1 and starts another
    // thread.
    if (m_jobs.size() > m_idleThreads && m_threads.size() < m_maxThreads && !m_stopping)
        m_threads.emplace_back([this] { Work(); });
    m_changed.notify_one();
}

void WorkerPool::Work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        ++m_idleThreads;
        m_changed.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        --m_idleThreads;
        if (m_jobs.empty())
            return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        logging::Guarded(job);
        // Destroys what the job captured before the mutex is taken again, as a destructor may call
        // Post.
        job = nullptr;
        lock.lock();
    }
}
