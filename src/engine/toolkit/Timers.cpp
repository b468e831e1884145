#include "engine/toolkit/Timers.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Toolkit {

void TimerList::Add(float interval, int repeat, const TimerCallback& callback, const Variant& parameter) {
    if (!callback)
        return;
    for (std::vector<Entry>* list : {&m_live, &m_pending})
        for (Entry& entry : *list)
            if (entry.callback == callback) {
                entry = {interval, repeat, callback, parameter};
                return;
            }
    m_pending.push_back({interval, repeat, callback, parameter});
}

bool TimerList::Exists(const TimerCallback& callback) const {
    const auto same = [&](const Entry& entry) { return !entry.deleted && entry.callback == callback; };
    return std::any_of(m_live.begin(), m_live.end(), same) || std::any_of(m_pending.begin(), m_pending.end(), same);
}

bool TimerList::Remove(const TimerCallback& callback) {
    bool removed = false;
    for (Entry& entry : m_live)
        if (!entry.deleted && entry.callback == callback) {
            entry.deleted = true;
            removed = true;
        }
    const size_t before = m_pending.size();
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [&](const Entry& entry) { return entry.callback == callback; }),
                    m_pending.end());
    return removed || m_pending.size() != before;
}

void TimerList::Clear() {
    for (Entry& entry : m_live)
        entry.deleted = true;
    m_pending.clear();
}

void TimerList::Update(float seconds, int& repeatsLeft, bool catchErrors) {
    m_inPass = true;
    struct Finish {
        TimerList& list;
        ~Finish() { list.FinishPass(); }
    } finish{*this};
    for (size_t i = 0; i < m_live.size(); ++i) {
        Entry& entry = m_live[i];
        if (entry.deleted)
            continue;
        entry.elapsed += seconds;
        if (entry.elapsed < entry.interval)
            continue;
        entry.elapsed -= entry.interval;
        if (entry.elapsed > entry.interval)
            entry.elapsed = 0.0f;
        if (entry.repeat > 0 && --entry.repeat == 0)
            entry.deleted = true;
        repeatsLeft = entry.repeat;
        const TimerCallback callback = entry.callback;
        const Variant parameter = entry.parameter;
        if (catchErrors) {
            try {
                callback(parameter);
            } catch (const std::exception& error) {
                logging::Warning(std::string("a timer's callback failed and its timer ends: ") + error.what());
                if (i < m_live.size())
                    m_live[i].deleted = true;
            }
        } else {
            callback(parameter);
        }
    }
}

void TimerList::FinishPass() {
    m_inPass = false;
    m_live.erase(std::remove_if(m_live.begin(), m_live.end(), [](const Entry& entry) { return entry.deleted; }),
                 m_live.end());
    for (Entry& entry : m_pending)
        m_live.push_back(std::move(entry));
    m_pending.clear();
}

namespace {

TimerList& Shared() {
    static TimerList list;
    return list;
}

void RunTimers() {
    Shared().Update(Time::unscaledDeltaTime(), Timers::repeat, Timers::catchCallbackExceptions);
}

const frame::System kTimers(frame::Phase::Update, "toolkit timers", &RunTimers);

/// Holds the toolkit's routines; it does nothing by itself.
class TimerRunner final : public Behaviour {};

Behaviour& Runner() {
    static Weak<Behaviour> runner;
    if (const Ref<Behaviour> alive = runner.Lock())
        return *alive;
    const Ref<SceneObject> holder = New<SceneObject>(std::string(Timers::ObjectPrefix) + " Timers");
    Object::DontDestroyOnLoad(*holder);
    const Ref<Behaviour> behaviour = holder->AddComponent<TimerRunner>();
    runner = behaviour;
    return *behaviour;
}

} // namespace

void Timers::Add(float interval, int times, const TimerCallback& callback, const Variant& parameter) {
    Shared().Add(interval, times, callback, parameter);
}

void Timers::CallLater(const TimerCallback& callback, const Variant& parameter) {
    Shared().Add(0.001f, 1, callback, parameter);
}

void Timers::AddUpdate(const TimerCallback& callback, const Variant& parameter) {
    Shared().Add(0.0f, 0, callback, parameter);
}

bool Timers::Exists(const TimerCallback& callback) {
    return Shared().Exists(callback);
}

void Timers::Remove(const TimerCallback& callback) {
    Shared().Remove(callback);
}

Ref<Coroutine> Timers::StartCoroutine(const Routine& routine) {
    return Runner().StartCoroutine(routine);
}

void Timers::StopCoroutine(const Ref<Coroutine>& coroutine) {
    Runner().StopCoroutine(coroutine);
}

} // namespace Toolkit
