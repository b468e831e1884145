#pragma once

#include "engine/scene/Behaviour.h"
#include "lua/LuaReference.h"

/// Hands the text of the object's clip events named "DispatchAniEvent" to listeners, in the order added.
class AnimationEventDispatch : public Behaviour {
public:
    /// The listener is what `luaTable[luaFunction]` holds already; without that, nothing changes.
    void AddEventListener(const Ref<LuaFunction>& luaFunction, const Ref<LuaTable>& luaTable);
    void RemoveEventListener(const Ref<LuaFunction>& luaFunction, const Ref<LuaTable>& luaTable);
    void AddEventListener(const Delegate<void(const std::string&)>& callback);
    void RemoveEventListener(const Delegate<void(const std::string&)>& callback);

    void DispatchAniEvent(const std::string& msg);

protected:
    bool OnMessage(std::string_view message, const Variant& argument) override;

private:
    Delegate<void(const std::string&)> _action;
};
