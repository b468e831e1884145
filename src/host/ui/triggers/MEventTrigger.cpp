/*
 * Keeps listeners for pointer events in two places: the inherited list of entries, one event per
 * type, and two separate events for hover and pressing. Script functions are first turned into
 * wrappers, and then take the same path as native listeners. Removal has to find the very wrapper
 * that was added, which is why it asks the wrapper store for the pair instead of making a new one.
 */
#include "host/ui/triggers/MEventTrigger.h"

#include "host/scripthost/callbacks/Wrappers.h"

namespace {

/// False when there is no entry of the type.
template <class Visitor>
bool ForEachEvent(const EventTrigger& trigger, EventTriggerType type, const Visitor& visit) {
    // Goes on after a match, because the list may hold several entries of one type. The result
    // tells that an entry exists, not that the visit changed anything.
    bool found = false;
    for (const Ref<EventTrigger::Entry>& entry : trigger.triggers) {
        if (entry && entry->eventID == type) {
            visit(*entry->callback);
            found = true;
        }
    }
    return found;
}

} // namespace

Ref<MEventTrigger> MEventTrigger::Get(SceneObject& go) {
    return go.GetOrAddComponent<MEventTrigger>();
}

Ref<MEventTrigger> MEventTrigger::Get(Component& component) {
    return Get(component.gameObject());
}

bool MEventTrigger::Release(SceneObject& go) {
    const auto trigger = go.GetComponent<MEventTrigger>();
    Destroy(trigger);
    // Destruction waits for the end of the frame, so the reference still tells here whether a
    // trigger was found.
    return static_cast<bool>(trigger);
}

bool MEventTrigger::Release(Component& component) {
    return Release(component.gameObject());
}

Ref<EventTrigger::Entry> MEventTrigger::GetTrigger(EventTriggerType eventID) const {
    const auto found =
        std::ranges::find_if(triggers.items(), [&](const auto& entry) { return entry && entry->eventID == eventID; });
    return found == triggers.items().end() ? nullptr : *found;
}

Ref<EventTrigger::Entry> MEventTrigger::Add(EventTriggerType eventID, const CallbackEvent::Listener& callback) {
    Ref<Entry> entry = GetTrigger(eventID);
    // Listeners of one type share the first entry, so adding a second click listener makes no
    // second entry.
    if (!entry) {
        entry = New<Entry>();
        entry->eventID = eventID;
        triggers.Add(entry);
    }
    entry->callback->AddListener(callback);
    return entry;
}

Ref<EventTrigger::Entry> MEventTrigger::Add(EventTriggerType eventID, const Ref<LuaFunction>& callback,
                                            const Ref<LuaTable>& luaTable) {
    return Add(eventID, wrappers::FindOrCreate(callback, luaTable));
}

bool MEventTrigger::RemoveAll(EventTriggerType eventID) {
    return ForEachEvent(*this, eventID, [](CallbackEvent& event) { event.RemoveAllListeners(); });
}

bool MEventTrigger::Remove(EventTriggerType eventID, const CallbackEvent::Listener& callback) {
    // True even when the callback was not among the listeners, as long as the type has an entry.
    return ForEachEvent(*this, eventID, [&](CallbackEvent& event) { event.RemoveListener(callback); });
}

bool MEventTrigger::Remove(EventTriggerType eventID, const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable) {
    // The wrapper is only looked up at first and is taken from the store after an entry of the
    // type was found. A false result thus leaves the pair's record as it was.
    const Ref<Callable> wrapper = wrappers::Find(callback, luaTable);
    if (!wrapper || !Remove(eventID, wrapper))
        return false;
    wrappers::Take(callback, luaTable);
    return true;
}

void MEventTrigger::Clear() {
    // Emptying the list alone would not be enough: Add and GetTrigger hand out entries, and a
    // caller who kept one would still hold its listeners.
    for (const Ref<Entry>& entry : triggers) {
        if (entry && entry->callback)
            entry->callback->RemoveAllListeners();
    }
    triggers.Clear();
    // Hover and pressing have no entry in the list, so they need their own clearing.
    ClearHover();
    ClearPressing();
}

void MEventTrigger::OnDestroy() {
    // Lets go of the listeners, and with them the script wrappers they hold, even if the component
    // itself is still referenced.
    Clear();
}

void MEventTrigger::AddHover(const CallbackEvent::Listener& callback) {
    onHover->AddListener(callback);
}

void MEventTrigger::AddHover(const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable) {
    AddHover(wrappers::FindOrCreate(callback, luaTable));
}

void MEventTrigger::RemoveHover(const CallbackEvent::Listener& callback) {
    onHover->RemoveListener(callback);
}

void MEventTrigger::RemoveHover(const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable) {
    // Looks the wrapper up and takes it from the store in one step; unlike Remove, there is no
    // entry to check for first.
    RemoveHover(wrappers::Take(callback, luaTable));
}

void MEventTrigger::ClearHover() {
    onHover->RemoveAllListeners();
}

void MEventTrigger::OnPointerHover(PointerEventData& eventData) {
    // Calls the listeners directly and not through the entry list, so RemoveAll and Remove by type
    // do not affect them.
    onHover->Invoke(&eventData);
}

void MEventTrigger::AddPressing(const CallbackEvent::Listener& callback) {
    onPressing->AddListener(callback);
}

void MEventTrigger::AddPressing(const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable) {
    AddPressing(wrappers::FindOrCreate(callback, luaTable));
}

void MEventTrigger::RemovePressing(const CallbackEvent::Listener& callback) {
    onPressing->RemoveListener(callback);
}

void MEventTrigger::RemovePressing(const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable) {
    RemovePressing(wrappers::Take(callback, luaTable));
}

void MEventTrigger::ClearPressing() {
    onPressing->RemoveAllListeners();
}

void MEventTrigger::OnPointerPressing(PointerEventData& eventData) {
    // Works as hover does, with its own event, so clearing one leaves the other's listeners in
    // place.
    onPressing->Invoke(&eventData);
}

Ref<EventTrigger::Entry> MEventTrigger::AddPointerClick(const Ref<LuaFunction>& callback,
                                                        const Ref<LuaTable>& luaTable) {
    // The returned entry is shared by all click listeners added here, so changing its event
    // affects them too.
    return Add(EventTriggerType::PointerClick, callback, luaTable);
}

bool MEventTrigger::RemovePointerClick(const Ref<LuaFunction>& callback, const Ref<LuaTable>& luaTable) {
    return Remove(EventTriggerType::PointerClick, callback, luaTable);
}

bool MEventTrigger::RemoveAllPointerClick([[maybe_unused]] const Ref<LuaFunction>& callback,
                                          [[maybe_unused]] const Ref<LuaTable>& luaTable) {
    // Removes the click listeners of every pair, native ones included, but keeps the entry. A
    // later call therefore still returns true.
    return RemoveAll(EventTriggerType::PointerClick);
}
