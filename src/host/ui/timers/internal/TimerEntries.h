#pragma once

#include <memory>
#include <string>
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

/// The live and pending registrations of one timer list, with the pool of spare entries.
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
    using Entry = std::shared_ptr<Anymous_T>;

    Entry Take();
    void Give(Entry entry);
    Entry* FindLive(const TimerCallback& callback);
    Entry* FindPending(const TimerCallback& callback);
    void FinishPass();

    /// In the order that callbacks first became live.
    std::vector<Entry> m_items;
    std::vector<Entry> m_toAdd;
    std::vector<Entry> m_toRemove;
    /// What `m_toRemove` held while the end of a pass drops it.
    std::vector<Entry> m_removing;
    std::vector<Entry> m_pool;
};

} // namespace timers
