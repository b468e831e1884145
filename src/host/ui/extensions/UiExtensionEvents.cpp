/*
 * Connects Lua functions to toolkit event listeners by way of native callables. A function and its
 * self table together identify a wrapper: adding and setting find or create it, and removal takes
 * it by the same pair, so a caller must pass the same two values to undo a registration.
 */
#include "host/ui/extensions/UiExtension.h"

#include "engine/toolkit/Stage.h"
#include "host/scripthost/callbacks/Wrappers.h"
#include "lua/LuaReference.h"

using namespace Toolkit;

namespace {

/// Cancels the other touches' clicks before a click handler of a script runs.
class CancelOtherClicks final : public delegates::Native<void, EventContext&> {
public:
    void Run(EventContext& context) override {
        if (const Ref<Stage> stage = Stage::Find())
            stage->CancelOtherClicks(context.inputEvent->touchId);
    }
};

} // namespace

Ref<Callable> UiExtension::GetSelfCallback(EventListener& listener, const Ref<LuaFunction>& callback,
                                           const Ref<LuaTable>& self) {
    if (!callback || !self)
        return nullptr;
    // Event types found in cancelClickEvents get a step that cancels the other touches' clicks;
    // other types pass null in its place.
    const bool cancels = cancelClickEvents.Contains(listener.type());
    return wrappers::FindOrCreate(callback, self, cancels ? Ref<Callable>(New<CancelOtherClicks>()) : nullptr);
}

void UiExtension::Add(const Ref<EventListener>& listener, const Ref<LuaFunction>& callback, const Ref<LuaTable>& self) {
    if (!listener)
        return;
    if (const Ref<Callable> wrapper = GetSelfCallback(*listener, callback, self))
        listener->Add(EventHandler(wrapper));
}

void UiExtension::Remove(const Ref<EventListener>& listener, const Ref<LuaFunction>& callback,
                         const Ref<LuaTable>& self) {
    if (!listener || !callback || !self)
        return;
    if (const Ref<Callable> wrapper = wrappers::Take(callback, self))
        listener->Remove(EventHandler(wrapper));
}

void UiExtension::Set(const Ref<EventListener>& listener, const Ref<LuaFunction>& callback, const Ref<LuaTable>& self) {
    if (!listener)
        return;
    // A null callback clears the listener, while a callback without self yields no wrapper and
    // leaves the listener unchanged.
    if (!callback) {
        listener->Clear();
        return;
    }
    if (const Ref<Callable> wrapper = GetSelfCallback(*listener, callback, self))
        listener->Set(EventHandler(wrapper));
}
