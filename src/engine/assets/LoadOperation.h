#pragma once

#include <functional>
#include <future>

#include "engine/scene/Coroutine.h"

/// A load whose reading runs on the loading thread and whose last step runs at the start of a later frame. With a
/// fixed frame time that is always the next frame, so that runs can be repeated.
class LoadOperation : public AsyncOperation {
public:
    PROPERTY bool isDone() override { return m_done; }

    /// Waits for the reading and takes the last step now.
    void Finish();

protected:
    LoadOperation() = default;

    /// `read` runs on the loading thread, and may fill members that only `Complete` looks at.
    void Begin(std::function<void()> read);
    /// Runs only after a `read` that did not throw. An error of either is logged.
    virtual void Complete() = 0;

private:
    friend class LoadingQueue;

    std::future<void> m_reading;
    bool m_done = false;
};
