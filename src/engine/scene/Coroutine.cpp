/*
 * Runs routines as stacks of enumerators, a step at a time. `Advance` runs the innermost one until
 * it yields something to wait for; `Resume` adds the error handling and puts an unfinished
 * coroutine into the list for its moment. `CoroutineLists::Resume` takes such a list and resumes
 * what was in it, so a coroutine is listed anew after each step.
 */
#include "engine/scene/Coroutine.h"

#include "core/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/internal/FrameLists.h"

namespace {

constexpr size_t kMaxNesting = 1000;

std::vector<Ref<Coroutine>>& Waiting(int moment) {
    static auto* const lists = new std::array<std::vector<Ref<Coroutine>>, CoroutineLists::MomentCount>;
    return (*lists)[moment];
}

} // namespace

bool WaitForSeconds::keepWaiting() {
    return Now() < m_end;
}

void WaitForSeconds::OnWaitBegin() {
    // The margin keeps rounding from adding a frame when the wait is a whole number of them.
    m_end = Now() + m_seconds * (1.0 - 1e-6);
}

double WaitForSeconds::Now() const {
    return Time::timeAsDouble();
}

double WaitForSecondsRealtime::Now() const {
    return Time::unscaledTimeAsDouble();
}

Coroutine::Coroutine(const Routine& routine) : m_stack{routine.shared()} {}

void Coroutine::Begin() {
    Resume();
}

void Coroutine::Stop() {
    // The stack is already empty when the old enumerators are released, so code run by that finds
    // the coroutine stopped.
    std::exchange(m_stack, {});
    m_awaited = nullptr;
}

void Coroutine::Resume() {
    // The step may drop the last other reference to this coroutine.
    const Ref<Coroutine> keep = this;
    if (!logging::Guarded([this] { Advance(); }))
        Stop();
    if (!m_stack.empty())
        CoroutineLists::Add(*this);
}

void Coroutine::Advance() {
    if (const Ref<YieldInstruction> awaited = m_awaited; awaited && awaited->keepWaiting())
        return;
    m_awaited = nullptr;
    while (!m_stack.empty()) {
        const Ref<Enumerator> steps = m_stack.back();
        const bool yielded = steps && steps->MoveNext();
        if (m_stack.empty())
            return; // The step stopped its own routine.
        if (!yielded) {
            // The outer routine goes on at once, in the same frame.
            m_stack.pop_back();
            continue;
        }
        const Variant value = std::exchange(steps.get()->current, {});
        if (auto* nested = dynamic_cast<Enumerator*>(value.object())) {
            if (m_stack.size() >= kMaxNesting)
                throw StateError("routines are nested too deeply");
            m_stack.emplace_back(nested);
            continue;
        }
        m_yieldFrame = Time::frameCount();
        m_awaited = dynamic_cast<YieldInstruction*>(value.object());
        if (m_awaited)
            m_awaited->OnWaitBegin();
        return;
    }
}

void CoroutineLists::Add(Coroutine& coroutine) {
    // Timed waits land in `NextFrame` too, and `Advance` asks them each frame whether they are
    // over.
    const Moment moment = Cast<WaitForEndOfFrame>(coroutine.m_awaited)    ? EndOfFrame
                          : Cast<WaitForFixedUpdate>(coroutine.m_awaited) ? AfterPhysicsStep
                                                                          : NextFrame;
    Waiting(moment).emplace_back(&coroutine);
}

void CoroutineLists::Resume(Moment moment) {
    static auto* const due = new std::vector<Ref<Coroutine>>;
    // Coroutines added during the loop go into the swapped-in list and wait for the next call.
    due->swap(Waiting(moment));
    for (const Ref<Coroutine>& coroutine : *due) {
        // One that yielded earlier in this same frame, such as a routine just started, is held
        // back until the next.
        if (moment == NextFrame && coroutine->m_yieldFrame == Time::frameCount())
            Waiting(moment).push_back(coroutine);
        else
            coroutine->Resume();
    }
    due->clear();
}

void CoroutineLists::StopAll() {
    for (int moment = 0; moment < MomentCount; ++moment) {
        for (const Ref<Coroutine>& coroutine : std::exchange(Waiting(moment), {}))
            coroutine->Stop();
    }
}
