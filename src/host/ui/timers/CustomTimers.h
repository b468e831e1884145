#pragma once

#include "core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "host/ui/timers/internal/TimerEntries.h"

class CustomTimersEngine;
class LateTimersEngine;

/// Callbacks by unscaled time at one of six places of the frame: early, normal and late in the update, and the same
/// after all updates. A callback added during a pass starts in the next one; one removed stops at once.
class CustomTimers : public RefCounted {
public:
    static constexpr int OrderUpdateEOrder = -30;
    static constexpr int OrderUpdateNOrder = -20;
    static constexpr int OrderUpdateLOrder = -10;
    static constexpr int OrderLateUpdateEOrder = 10;
    static constexpr int OrderLateUpdateNOrder = 20;
    static constexpr int OrderLateUpdateLOrder = 30;
    static constexpr int DefaultOrder = OrderLateUpdateNOrder;

    /// The firing entry's remaining count, while its callback runs.
    static inline int repeat = 0;
    /// When set, a callback's error ends its entry with a warning instead of propagating.
    static inline bool catchCallbackExceptions = false;

    PROPERTY static Ref<CustomTimers> insUpdateEOrder();
    PROPERTY static Ref<CustomTimers> insUpdateNOrder();
    PROPERTY static Ref<CustomTimers> insUpdateLOrder();
    PROPERTY static Ref<CustomTimers> insLateUpdateEOrder();
    PROPERTY static Ref<CustomTimers> insLateUpdateNOrder();
    PROPERTY static Ref<CustomTimers> insLateUpdateLOrder();

    /// The list of an order id; an unknown id gets the normal after-update list, and keeps it.
    static Ref<CustomTimers> GetTimers(int orderID);

    /// `repeat` 0 is for ever.
    void Add(float interval, int repeatCount, const TimerCallback& callback, const Variant& callbackParam = {});
    /// Once, in the next pass.
    void CallLater(const TimerCallback& callback, const Variant& callbackParam = {});
    /// Every pass.
    void AddUpdate(const TimerCallback& callback, const Variant& callbackParam = {});
    bool Exists(const TimerCallback& callback) const;
    bool Remove(const TimerCallback& callback);

    /// On the list's own object, so that it resumes at the list's place in the frame.
    Ref<Coroutine> StartCoroutine(const Routine& routine);
    void StopCoroutine(const Ref<Coroutine>& coroutine);

    /// One pass; the list's engine runs it.
    void Update();

private:
    friend class CustomTimersEngine;

    static Ref<CustomTimers> GenTimers(int orderID);

    timers::TimerEntries _entries;
    Weak<CustomTimersEngine> _engine;
};

/// The one list that runs after all updates, by itself.
class LateTimers : public RefCounted {
public:
    static inline int repeat = 0;
    static inline bool catchCallbackExceptions = false;

    PROPERTY static Ref<LateTimers> inst();

    void Add(float interval, int repeatCount, const TimerCallback& callback, const Variant& callbackParam = {});
    void CallLater(const TimerCallback& callback, const Variant& callbackParam = {});
    void AddUpdate(const TimerCallback& callback, const Variant& callbackParam = {});
    bool Exists(const TimerCallback& callback) const;
    void Remove(const TimerCallback& callback);

    Ref<Coroutine> StartCoroutine(const Routine& routine);
    void StopCoroutine(const Ref<Coroutine>& coroutine);

    void Update();

private:
    timers::TimerEntries _entries;
    Weak<LateTimersEngine> _engine;
};

/// Drives one `CustomTimers` list.
class CustomTimersEngine : public Behaviour {
public:
    READONLY Ref<CustomTimers> timer;

protected:
    CustomTimersEngine() = default;
    void RunPass();
};

class CALL_ORDER(-30) UpdateEngine_EOrder : public CustomTimersEngine {
protected:
    void Update() override;
};
class CALL_ORDER(-20) UpdateEngine_NOrder : public CustomTimersEngine {
protected:
    void Update() override;
};
class CALL_ORDER(-10) UpdateEngine_LOrder : public CustomTimersEngine {
protected:
    void Update() override;
};
class CALL_ORDER(10) LateUpdateEngine_EOrder : public CustomTimersEngine {
protected:
    void LateUpdate() override;
};
class CALL_ORDER(20) LateUpdateEngine_NOrder : public CustomTimersEngine {
protected:
    void LateUpdate() override;
};
class CALL_ORDER(30) LateUpdateEngine_LOrder : public CustomTimersEngine {
protected:
    void LateUpdate() override;
};

class LateTimersEngine : public Behaviour {
public:
    READONLY Ref<LateTimers> timer;

protected:
    void LateUpdate() override;
};
