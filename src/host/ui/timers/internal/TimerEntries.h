#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Delegate.h"

/// Gets the parameter that it was added with.
using TimerCallback = Delegate<void(Variant)>;

namespace timers {

/// One registration of a callback.
struct Anymous_T {
    float interval = 0.0f;
    int repeat = 0;
    TimerCallback callback;
    Variant param;
    float elapsed = 0.0f;
    bool deleted = false;
};

/// The live and pending registrations of one timer list, with the pool of spare entries. A callback has one entry
/// at most, found by its hash.
class TimerEntries {
public:
    TimerEntries() { m_pool.reserve(100); }

    /// False for an absent callback, which adds nothing.
    bool Add(float interval, int repeat, const TimerCallback& callback, const Variant& param);
    bool Exists(const TimerCallback& callback) const;
    /// True when a pending entry was dropped or a live one newly marked.
    bool Remove(const TimerCallback& callback);
    /// One pass: `repeatOut` takes the firing entry's remaining count before its callback runs. With `catchErrors`
    /// a callback's error ends its entry and is given to `onError`; without it the error propagates after the pass's
    /// clean-up.
    void Update(float seconds, int& repeatOut, bool catchErrors,
                const std::function<void(const Anymous_T&, const std::exception&)>& onError);

private:
    struct Slot : Anymous_T {
        /// Added since the last pass, so not yet live.
        bool pending = true;
        /// Leaving the live list at the end of this pass.
        bool leaving = false;
    };
    using Entry = std::shared_ptr<Slot>;
    using Index = std::unordered_map<TimerCallback, Entry>;

    Entry Take();
    void Give(Entry entry);
    Entry Find(const TimerCallback& callback) const;
    void Register(const Entry& entry);
    void Unregister(const Entry& entry);
    void FinishPass();

    /// In the order that callbacks first became live.
    std::vector<Entry> m_items;
    std::vector<Entry> m_toAdd;
    std::vector<Entry> m_toRemove;
    /// What `m_toRemove` held while the end of a pass drops it.
    std::vector<Entry> m_removing;
    std::vector<Entry> m_pool;
    /// Every entry, live or pending, by its callback.
    Index m_byCallback;
    /// Emptied nodes of `m_byCallback`, reused so that adding an entry allocates nothing.
    std::vector<Index::node_type> m_spareNodes;
};

} // namespace timers
