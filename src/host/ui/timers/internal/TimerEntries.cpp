#include "host/ui/timers/internal/TimerEntries.h"

#include <algorithm>

namespace timers {

bool TimerEntries::Add(float interval, int repeat, const TimerCallback& callback, const Variant& param) {
    if (!callback)
        return false;
    Entry* existing = FindLive(callback);
    if (!existing)
        existing = FindPending(callback);
    if (existing) {
        Anymous_T& entry = **existing;
        entry.interval = interval;
        entry.repeat = repeat;
        entry.param = param;
        entry.elapsed = 0.0f;
        entry.deleted = false;
        return true;
    }
    Entry entry = Take();
    entry->interval = interval;
    entry->repeat = repeat;
    entry->callback = callback;
    entry->param = param;
    m_toAdd.push_back(std::move(entry));
    return true;
}

bool TimerEntries::Exists(const TimerCallback& callback) const {
    const auto same = [&](const Entry& entry) { return entry->callback == callback; };
    if (std::any_of(m_toAdd.begin(), m_toAdd.end(), same))
        return true;
    return std::any_of(m_items.begin(), m_items.end(),
                       [&](const Entry& entry) { return same(entry) && !entry->deleted; });
}

bool TimerEntries::Remove(const TimerCallback& callback) {
    const auto pending =
        std::find_if(m_toAdd.begin(), m_toAdd.end(), [&](const Entry& entry) { return entry->callback == callback; });
    if (pending != m_toAdd.end()) {
        Entry entry = *pending;
        m_toAdd.erase(pending);
        Give(std::move(entry));
        return true;
    }
    if (Entry* live = FindLive(callback); live && !(*live)->deleted) {
        (*live)->deleted = true;
        return true;
    }
    return false;
}

void TimerEntries::Update(float seconds, int& repeatOut, bool catchErrors,
                          const std::function<void(const Anymous_T&, const std::exception&)>& onError) {
    struct Finish {
        TimerEntries& entries;
        ~Finish() { entries.FinishPass(); }
    } finish{*this};
    // Live entries only join at the end of a pass, so the list keeps its length while callbacks run.
    const size_t count = m_items.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry entry = m_items[i];
        if (entry->deleted) {
            m_toRemove.push_back(entry);
            continue;
        }
        entry->elapsed += seconds;
        if (entry->elapsed < entry->interval)
            continue;
        entry->elapsed -= entry->interval;
        // A late frame fires the entry once, not several times.
        if (entry->elapsed < 0 || entry->elapsed > 0.03f)
            entry->elapsed = 0.0f;
        if (entry->repeat > 0) {
            --entry->repeat;
            if (entry->repeat == 0) {
                entry->deleted = true;
                m_toRemove.push_back(entry);
            }
        }
        repeatOut = entry->repeat;
        const TimerCallback callback = entry->callback;
        const Variant param = entry->param;
        if (!catchErrors) {
            callback(param);
            continue;
        }
        try {
            callback(param);
        } catch (const std::exception& error) {
            if (!entry->deleted) {
                entry->deleted = true;
                m_toRemove.push_back(entry);
            }
            onError(*entry, error);
        }
    }
}

TimerEntries::Entry TimerEntries::Take() {
    if (m_pool.empty())
        return std::make_shared<Anymous_T>();
    Entry entry = std::move(m_pool.back());
    m_pool.pop_back();
    entry->deleted = false;
    entry->elapsed = 0.0f;
    return entry;
}

void TimerEntries::Give(Entry entry) {
    entry->callback = nullptr;
    entry->param = Variant();
    m_pool.push_back(std::move(entry));
}

TimerEntries::Entry* TimerEntries::FindLive(const TimerCallback& callback) {
    for (Entry& entry : m_items)
        if (entry->callback == callback)
            return &entry;
    return nullptr;
}

TimerEntries::Entry* TimerEntries::FindPending(const TimerCallback& callback) {
    for (Entry& entry : m_toAdd)
        if (entry->callback == callback)
            return &entry;
    return nullptr;
}

void TimerEntries::FinishPass() {
    // Swapped, not moved, so that both lists keep their storage from pass to pass.
    std::swap(m_removing, m_toRemove);
    for (Entry& entry : m_removing) {
        // An entry that was added again during the pass is live once more, and stays.
        if (!entry->deleted)
            continue;
        const auto at = std::find(m_items.begin(), m_items.end(), entry);
        if (at == m_items.end())
            continue;
        m_items.erase(at);
        Give(std::move(entry));
    }
    m_removing.clear();
    for (Entry& entry : m_toAdd)
        m_items.push_back(std::move(entry));
    m_toAdd.clear();
}

} // namespace timers
