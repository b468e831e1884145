#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/Bytes.h"
#include "host/navigation/astar/FlatSearch.h"

namespace navigation {

/// Runs one search at a time on a thread of its own. The search works on a copy of the grid and holds no object that
/// a script can reach. Its operations belong to one other thread.
class SearchWorker {
public:
    struct Job {
        Query query;
        int width = 0;
        int height = 0;
        /// Not 0 for a cell that can be entered, at x * height + y.
        Bytes passable;
    };

    SearchWorker();
    /// Stops the search and waits for the thread.
    ~SearchWorker();

    /// Stops a search that is still running and waits for it, and then gives the job to fill in.
    Job& Prepare();
    void Start();
    /// The search ends soon, without a path unless it has found one already.
    void Stop() { m_stop = true; }

    /// The finished search, or null while it runs.
    const FlatSearch* Result();

private:
    void Work();

    Job m_job;
    FlatSearch m_search;
    /// Cleared only while no search runs, so that it is the flag of one search alone.
    std::atomic<bool> m_stop = false;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    /// While it is set, the job and the search belong to the thread.
    bool m_running = false;
    bool m_closing = false;
    std::thread m_thread;
};

} // namespace navigation
