/*
 * Runs a list of timed callbacks. New entries wait in a pending list, Update advances and fires
 * the live ones, and FinishPass then drops the ended entries and lets the pending ones join. The
 * list of live entries changes only in that last step, so callbacks may add or remove timers,
 * their own included, while Update walks it. An index by callback covers both lists, and ended
 * entries and their index nodes go to pools for reuse.
 */
#include "host/ui/timers/internal/TimerEntries.h"

#include <algorithm>

namespace timers {

bool TimerEntries::Add(float interval, int repeat, const TimerCallback& callback, const Variant& param) {
    if (!callback)
        return false;
    // An entry marked deleted is still found here until a pass drops it, so adding its callback
    // again revives it in place. FinishPass then sees the cleared mark and keeps the entry.
    if (const Entry existing = Find(callback)) {
        existing->interval = interval;
        existing->repeat = repeat;
        existing->param = param;
        existing->elapsed = 0.0f;
        existing->deleted = false;
        return true;
    }
    Entry entry = Take();
    entry->interval = interval;
    entry->repeat = repeat;
    entry->callback = callback;
    entry->param = param;
    Register(entry);
    m_toAdd.push_back(std::move(entry));
    return true;
}

bool TimerEntries::Exists(const TimerCallback& callback) const {
    const Entry entry = Find(callback);
    return entry && (entry->pending || !entry->deleted);
}

bool TimerEntries::Remove(const TimerCallback& callback) {
    const Entry entry = Find(callback);
    if (!entry)
        return false;
    // A pending entry is not yet in the list that Update walks, so it can go at once. Unregister
    // must come before Give, because it looks the entry up by the callback that Give clears.
    if (entry->pending) {
        Unregister(entry);
        m_toAdd.erase(std::find(m_toAdd.begin(), m_toAdd.end(), entry));
        Give(entry);
        return true;
    }
    if (entry->deleted)
        return false;
    // A live entry is only marked, since Update may be walking the list. The pass that next
    // reaches it queues it for removal.
    entry->deleted = true;
    return true;
}

void TimerEntries::Update(float seconds, int& repeatOut, bool catchErrors,
                          const std::function<void(const Anymous_T&, const std::exception&)>& onError) {
    // The destructor runs the end of the pass even when a callback's error leaves Update early.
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
        // A small overshoot carries over to keep the rhythm: with interval 0.5, an elapsed 0.52
        // leaves 0.02. An elapsed 0.60 would leave 0.10, above the 0.03 limit, and so restarts
        // from 0.
        entry->elapsed -= entry->interval;
        // A late frame fires the entry once, not several times.
        if (entry->elapsed < 0 || entry->elapsed > 0.03f)
            entry->elapsed = 0.0f;
        // A count of 0 or less is not decremented and so fires without limit. A count of 3 fires
        // three times, with 2, 1 and 0 reported.
        if (entry->repeat > 0) {
            --entry->repeat;
            if (entry->repeat == 0) {
                entry->deleted = true;
                m_toRemove.push_back(entry);
            }
        }
        repeatOut = entry->repeat;
        // The call uses its own copies, because the callback may add itself again and so overwrite
        // the entry's parameter.
        const TimerCallback callback = entry->callback;
        const Variant param = entry->param;
        if (!catchErrors) {
            callback(param);
            continue;
        }
        try {
            callback(param);
        } catch (const std::exception& error) {
            // An entry on its last firing is already queued. One that added itself again before it
            // threw is not deleted at this point, so it is marked and queued anew.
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
        return std::make_shared<Slot>();
    Entry entry = std::move(m_pool.back());
    m_pool.pop_back();
    // A recycled slot still has the flags of its last use, while a new one starts with these
    // values. Add fills in the other fields.
    entry->deleted = false;
    entry->elapsed = 0.0f;
    entry->pending = true;
    entry->leaving = false;
    return entry;
}

void TimerEntries::Give(Entry entry) {
    // Clearing these keeps a pooled slot from holding on to the callback's target or the
    // parameter.
    entry->callback = nullptr;
    entry->param = Variant();
    m_pool.push_back(std::move(entry));
}

TimerEntries::Entry TimerEntries::Find(const TimerCallback& callback) const {
    const auto found = m_byCallback.find(callback);
    return found == m_byCallback.end() ? nullptr : found->second;
}

void TimerEntries::Register(const Entry& entry) {
    if (m_spareNodes.empty()) {
        m_byCallback.emplace(entry->callback, entry);
        return;
    }
    Index::node_type node = std::move(m_spareNodes.back());
    m_spareNodes.pop_back();
    // The callback must not be in the index yet, which Add ensures by calling Find first.
    node.key() = entry->callback;
    node.mapped() = entry;
    m_byCallback.insert(std::move(node));
}

void TimerEntries::Unregister(const Entry& entry) {
    const auto found = m_byCallback.find(entry->callback);
    if (found == m_byCallback.end() || found->second != entry)
        return;
    // Extracting keeps the node's memory and makes its key writable, so Register can use it for
    // another callback.
    Index::node_type node = m_byCallback.extract(found);
    // An emptied node holds no reference to the callback or the entry.
    node.key() = nullptr;
    node.mapped() = nullptr;
    m_spareNodes.push_back(std::move(node));
}

void TimerEntries::FinishPass() {
    // Swapped, not moved, so that both lists keep their storage from pass to pass.
    std::swap(m_removing, m_toRemove);
    bool anyLeaving = false;
    for (const Entry& entry : m_removing) {
        // An entry that was added again during the pass is live once more, and stays; one queued twice leaves once.
        if (!entry->deleted || entry->leaving)
            continue;
        entry->leaving = true;
        anyLeaving = true;
        Unregister(entry);
    }
    if (anyLeaving) {
        std::erase_if(m_items, [this](Entry& entry) {
            if (!entry->leaving)
                return false;
            Give(entry);
            return true;
        });
    }
    m_removing.clear();
    // Joining last means that a new entry does not count the seconds of the pass that admits it.
    for (Entry& entry : m_toAdd) {
        entry->pending = false;
        m_items.push_back(std::move(entry));
    }
    m_toAdd.clear();
}

} // namespace timers
