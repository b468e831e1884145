#pragma once

#include <vector>

#include "core/Delegate.h"
#include "core/Routine.h"

class Behaviour;
class Coroutine;

namespace Toolkit {

/// Gets the parameter that it was added with.
using TimerCallback = Delegate<void(Variant)>;

/// Callbacks that fire by unscaled time, in the order added. Whoever owns the list runs its passes.
class NATIVE_ONLY TimerList {
public:
    /// `repeat` 0 is for ever. A callback that is there already starts over with the new values; a new one joins at
    /// the end of the next pass and counts from the pass after.
    void Add(float interval, int repeat, const TimerCallback& callback, const Variant& parameter);
    bool Exists(const TimerCallback& callback) const;
    /// False when there was nothing to remove.
    bool Remove(const TimerCallback& callback);
    void Clear();

    /// One pass. `repeatsLeft` is set before each call. With `catchErrors` a callback's error ends its timer with a
    /// warning; otherwise it ends the pass and propagates, and the list stays sound.
    void Update(float seconds, int& repeatsLeft, bool catchErrors);

private:
    struct Entry {
        float interval;
        int repeat;
        TimerCallback callback;
        Variant parameter;
        float elapsed = 0.0f;
        bool deleted = false;
    };

    void Fire(size_t index, bool catchErrors);
    void FinishPass();

    std::vector<Entry> m_live;
    std::vector<Entry> m_pending;
    bool m_inPass = false;
};

/// The toolkit's own timer list, which runs after the behaviours' `Update`.
class Timers {
public:
    Timers() = delete;

    /// How the names of the toolkit's scene objects begin.
    static constexpr const char* ObjectPrefix = "[Toolkit]";
    /// The firing timer's remaining count.
    static inline int repeat = 0;
    static inline bool catchCallbackExceptions = false;

    static void Add(float interval, int times, const TimerCallback& callback, const Variant& parameter = {});
    /// Once, a frame later.
    static void CallLater(const TimerCallback& callback, const Variant& parameter = {});
    /// Every frame.
    static void AddUpdate(const TimerCallback& callback, const Variant& parameter = {});
    static bool Exists(const TimerCallback& callback);
    static void Remove(const TimerCallback& callback);

    /// Runs a routine on the toolkit's timer object, which outlives scene loads.
    static Ref<Coroutine> StartCoroutine(const Routine& routine);
    static void StopCoroutine(const Ref<Coroutine>& coroutine);
};

} // namespace Toolkit
