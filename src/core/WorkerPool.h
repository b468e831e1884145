#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/Markers.h"

/// Runs jobs that block on a few threads, which start when they are first needed. Jobs begin in the order posted.
class NATIVE_ONLY WorkerPool {
public:
    explicit WorkerPool(size_t maxThreads) : m_maxThreads(maxThreads) {}
    /// Finishes every job that was posted.
    ~WorkerPool();

    /// An error of the job is logged. Any thread may call this.
    void Post(std::function<void()> job);

private:
    void Work();

    const size_t m_maxThreads;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    size_t m_idleThreads = 0;
    bool m_stopping = false;
};
