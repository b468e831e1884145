#pragma once

#include <vector>

#include "core/Delegate.h"
#include "core/Routine.h"

/// Something that a routine yields in order to wait for it.
class YieldInstruction : public RefCounted {
public:
    /// Asked once a frame, from the frame after the yield on.
    PROPERTY virtual bool keepWaiting() { return false; }

    /// A routine has just yielded this instruction.
    NATIVE_ONLY virtual void OnWaitBegin() {}
};

/// Waits in scaled time.
class WaitForSeconds : public YieldInstruction {
public:
    explicit WaitForSeconds(float seconds) : m_seconds(seconds) {}

    PROPERTY bool keepWaiting() override;
    NATIVE_ONLY void OnWaitBegin() override;

protected:
    virtual double Now() const;

private:
    float m_seconds;
    double m_end = 0.0;
};

/// Waits in unscaled time.
class WaitForSecondsRealtime final : public WaitForSeconds {
public:
    explicit WaitForSecondsRealtime(float seconds) : WaitForSeconds(seconds) {}

private:
    double Now() const override;
};

/// Resumes after the frame has been rendered.
class WaitForEndOfFrame final : public YieldInstruction {};

/// Resumes after the next physics step.
class WaitForFixedUpdate final : public YieldInstruction {};

class WaitUntil final : public YieldInstruction {
public:
    explicit WaitUntil(const Delegate<bool()>& condition) : m_condition(condition) {}

    PROPERTY bool keepWaiting() override { return m_condition && !m_condition(); }

private:
    Delegate<bool()> m_condition;
};

/// Work in the background that a routine can yield.
class AsyncOperation : public YieldInstruction {
public:
    PROPERTY virtual bool isDone() = 0;
    /// 0 to 1.
    PROPERTY virtual float progress() { return isDone() ? 1.0f : 0.0f; }
    PROPERTY bool keepWaiting() override { return !isDone(); }
};

/// A routine that has been started. Another routine can yield it to wait for its end.
class Coroutine final : public YieldInstruction {
public:
    /// Runs the first step at once; the frame loop runs the rest.
    NATIVE_ONLY explicit Coroutine(const Routine& routine);
    NATIVE_ONLY void Begin();
    NATIVE_ONLY void Stop();

    PROPERTY bool keepWaiting() override { return !m_stack.empty(); }

private:
    friend class CoroutineLists;

    void Resume();
    void Advance();

    /// The routine, and above it the routines that it has yielded.
    std::vector<Ref<Enumerator>> m_stack;
    Ref<YieldInstruction> m_awaited;
    int m_yieldFrame = 0;
};
