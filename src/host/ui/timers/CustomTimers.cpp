/*
 * Keeps lists of timed callbacks and pumps them from components placed at fixed points of the
 * frame. GetTimers finds a list in a shared map or has GenTimers build it together with an engine
 * on an object of its own. The engine's frame method runs RunPass, which calls the list's Update,
 * and that hands the unscaled frame time to the entries. The engine holds its list strongly while
 * the list holds the engine weakly, so the two form no ownership cycle. LateTimers has the same
 * shape, but stands outside the map with one list and engine.
 */
#include "host/ui/timers/CustomTimers.h"

#include <map>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/toolkit/Timers.h"

namespace {

// Built on first use. The map holds strong references, so a list stays alive even when no caller
// keeps it.
std::map<int, Ref<CustomTimers>>& TimersMap() {
    static std::map<int, Ref<CustomTimers>> map;
    return map;
}

// The interval and repeat count are what the log offers to tell which entry failed.
void Warn(float interval, int repeat, const std::exception& error) {
    logging::Warning(text::Format("Timer error(interval={0}, repeat={1}) callback error > {2}", interval, repeat,
                                  std::string(error.what())));
}

/// A new object that outlives scene loads, with the engine on it.
template <class Engine>
Ref<Engine> MakeEngine(const std::string& typeName) {
    const Ref<SceneObject> holder = New<SceneObject>(std::string(Toolkit::Timers::ObjectPrefix) + typeName);
    Object::DontDestroyOnLoad(*holder);
    return holder->AddComponent<Engine>();
}

Ref<CustomTimers> Instance(int orderID) {
    auto& map = TimersMap();
    if (const auto found = map.find(orderID); found != map.end())
        return found->second;
    return CustomTimers::GetTimers(orderID);
}

} // namespace

Ref<CustomTimers> CustomTimers::insUpdateEOrder() {
    return Instance(OrderUpdateEOrder);
}

Ref<CustomTimers> CustomTimers::insUpdateNOrder() {
    return Instance(OrderUpdateNOrder);
}

Ref<CustomTimers> CustomTimers::insUpdateLOrder() {
    return Instance(OrderUpdateLOrder);
}

Ref<CustomTimers> CustomTimers::insLateUpdateEOrder() {
    return Instance(OrderLateUpdateEOrder);
}

Ref<CustomTimers> CustomTimers::insLateUpdateNOrder() {
    return Instance(OrderLateUpdateNOrder);
}

Ref<CustomTimers> CustomTimers::insLateUpdateLOrder() {
    return Instance(OrderLateUpdateLOrder);
}

Ref<CustomTimers> CustomTimers::GetTimers(int orderID) {
    auto& map = TimersMap();
    // An entry with an empty reference counts as absent, so its list is built again.
    if (const auto found = map.find(orderID); found != map.end() && found->second)
        return found->second;
    Ref<CustomTimers> list;
    switch (orderID) {
    case OrderUpdateEOrder:
    case OrderUpdateNOrder:
    case OrderUpdateLOrder:
    case OrderLateUpdateEOrder:
    case OrderLateUpdateNOrder:
    case OrderLateUpdateLOrder:
        list = GenTimers(orderID);
        break;
    default:
        // The nested call goes one level deep, because this id is among the cases above.
        // GetTimers(7), for example, stores the list of id 20 under 7 as well, and no second
        // engine is made.
        list = GetTimers(OrderLateUpdateNOrder);
        break;
    }
    map[orderID] = list;
    return list;
}

// Builds a linked pair of list and engine but does not enter it in the map; GetTimers does that.
// Calling this directly would give a second list for the same place.
Ref<CustomTimers> CustomTimers::GenTimers(int orderID) {
    Ref<CustomTimersEngine> engine;
    switch (orderID) {
    case OrderUpdateEOrder:
        engine = MakeEngine<UpdateEngine_EOrder>("UpdateEngine_EOrder");
        break;
    case OrderUpdateNOrder:
        engine = MakeEngine<UpdateEngine_NOrder>("UpdateEngine_NOrder");
        break;
    case OrderUpdateLOrder:
        engine = MakeEngine<UpdateEngine_LOrder>("UpdateEngine_LOrder");
        break;
    case OrderLateUpdateEOrder:
        engine = MakeEngine<LateUpdateEngine_EOrder>("LateUpdateEngine_EOrder");
        break;
    case OrderLateUpdateLOrder:
        engine = MakeEngine<LateUpdateEngine_LOrder>("LateUpdateEngine_LOrder");
        break;
    default:
        engine = MakeEngine<LateUpdateEngine_NOrder>("LateUpdateEngine_NOrder");
        break;
    }
    const Ref<CustomTimers> list = New<CustomTimers>();
    list->_engine = engine;
    engine->timer = list;
    return list;
}

// A refused entry is logged and dropped; the caller gets no error.
void CustomTimers::Add(float interval, int repeatCount, const TimerCallback& callback, const Variant& callbackParam) {
    if (!_entries.Add(interval, repeatCount, callback, callbackParam))
        logging::Warning(text::Format("timer callback is null, {0},{1}", interval, repeatCount));
}

// One millisecond is shorter than a usual frame (about 16.7 ms at 60 per second), so the wait has
// run out by the next pass.
void CustomTimers::CallLater(const TimerCallback& callback, const Variant& callbackParam) {
    Add(0.001f, 1, callback, callbackParam);
}

void CustomTimers::AddUpdate(const TimerCallback& callback, const Variant& callbackParam) {
    Add(0.0f, 0, callback, callbackParam);
}

bool CustomTimers::Exists(const TimerCallback& callback) const {
    return _entries.Exists(callback);
}

// SyncDataBase::ChangeSyncOrder relies on this result to learn whether its callback was
// registered.
bool CustomTimers::Remove(const TimerCallback& callback) {
    return _entries.Remove(callback);
}

// Gives null once the engine is gone, since the engine is what runs the coroutine.
Ref<Coroutine> CustomTimers::StartCoroutine(const Routine& routine) {
    const Ref<CustomTimersEngine> engine = _engine.Lock();
    return engine ? engine->StartCoroutine(routine) : nullptr;
}

void CustomTimers::StopCoroutine(const Ref<Coroutine>& coroutine) {
    if (const Ref<CustomTimersEngine> engine = _engine.Lock())
        engine->StopCoroutine(coroutine);
}

void CustomTimers::Update() {
    // Holds the list through the pass, in case a callback drops the last other reference to it.
    const Ref<CustomTimers> self(this);
    _entries.Update(
        Time::unscaledDeltaTime(), repeat, catchCallbackExceptions,
        [](const timers::Anymous_T& entry, const std::exception& error) { Warn(entry.interval, entry.repeat, error); });
}

// The static reference keeps the list for the rest of the run; later calls skip the setup.
Ref<LateTimers> LateTimers::inst() {
    static Ref<LateTimers> list;
    if (!list) {
        list = New<LateTimers>();
        const Ref<LateTimersEngine> engine = MakeEngine<LateTimersEngine>("LateTimers");
        list->_engine = engine;
        engine->timer = list;
    }
    return list;
}

void LateTimers::Add(float interval, int repeatCount, const TimerCallback& callback, const Variant& callbackParam) {
    if (!_entries.Add(interval, repeatCount, callback, callbackParam))
        logging::Warning(text::Format("timer callback is null, {0},{1}", interval, repeatCount));
}

void LateTimers::CallLater(const TimerCallback& callback, const Variant& callbackParam) {
    Add(0.001f, 1, callback, callbackParam);
}

void LateTimers::AddUpdate(const TimerCallback& callback, const Variant& callbackParam) {
    Add(0.0f, 0, callback, callbackParam);
}

bool LateTimers::Exists(const TimerCallback& callback) const {
    return _entries.Exists(callback);
}

// Unlike CustomTimers::Remove, this does not report the outcome.
void LateTimers::Remove(const TimerCallback& callback) {
    _entries.Remove(callback);
}

Ref<Coroutine> LateTimers::StartCoroutine(const Routine& routine) {
    const Ref<LateTimersEngine> engine = _engine.Lock();
    return engine ? engine->StartCoroutine(routine) : nullptr;
}

void LateTimers::StopCoroutine(const Ref<Coroutine>& coroutine) {
    if (const Ref<LateTimersEngine> engine = _engine.Lock())
        engine->StopCoroutine(coroutine);
}

void LateTimers::Update() {
    const Ref<LateTimers> self(this);
    // Uses the repeat count and error switch of LateTimers, which are separate from those of
    // CustomTimers.
    _entries.Update(
        Time::unscaledDeltaTime(), repeat, catchCallbackExceptions,
        [](const timers::Anymous_T& entry, const std::exception& error) { Warn(entry.interval, entry.repeat, error); });
}

void CustomTimersEngine::RunPass() {
    // The component exists before GenTimers gives it a list, so a pass without one does nothing.
    if (timer)
        timer->Update();
}

// The subclasses differ in which frame method they override and in the CALL_ORDER on their
// declaration; the work is the same.
void UpdateEngine_EOrder::Update() {
    RunPass();
}

void UpdateEngine_NOrder::Update() {
    RunPass();
}

void UpdateEngine_LOrder::Update() {
    RunPass();
}

void LateUpdateEngine_EOrder::LateUpdate() {
    RunPass();
}

void LateUpdateEngine_NOrder::LateUpdate() {
    RunPass();
}

void LateUpdateEngine_LOrder::LateUpdate() {
    RunPass();
}

// This class declares no CALL_ORDER, so its place among the other late engines is not fixed by its
// declaration.
void LateTimersEngine::LateUpdate() {
    if (timer)
        timer->Update();
}
