/*
 * Feeds script listeners and native callbacks into one delegate, so both kinds share a single
 * calling order, and fires it when the matching message arrives.
 */
#include "host/scripthost/callbacks/AnimationEventDispatch.h"

#include "host/scripthost/callbacks/Wrappers.h"

void AnimationEventDispatch::AddEventListener(const Ref<LuaFunction>& luaFunction, const Ref<LuaTable>& luaTable) {
    _action += wrappers::Find(luaFunction, luaTable);
}

void AnimationEventDispatch::RemoveEventListener(const Ref<LuaFunction>& luaFunction, const Ref<LuaTable>& luaTable) {
    // Find leaves the record in the table, unlike Take, so adding the pair again later finds the
    // same wrapper.
    _action -= wrappers::Find(luaFunction, luaTable);
}

void AnimationEventDispatch::AddEventListener(const Delegate<void(const std::string&)>& callback) {
    _action += callback;
}

void AnimationEventDispatch::RemoveEventListener(const Delegate<void(const std::string&)>& callback) {
    _action -= callback;
}

void AnimationEventDispatch::DispatchAniEvent(const std::string& msg) {
    _action(msg);
}

bool AnimationEventDispatch::OnMessage(std::string_view message, const Variant& argument) {
    if (message != "DispatchAniEvent")
        return false;
    DispatchAniEvent(argument.ToString());
    return true;
}
