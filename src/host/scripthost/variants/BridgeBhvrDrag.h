#pragma once

#include "host/scripthost/bridge/BridgeBhvrBase.h"

namespace Toolkit {
class EventContext;
class SwipeGesture;
class Widget;
} // namespace Toolkit

/// Forwards swipes on a widget, with the event's context. It does not forward "OnEnable" and "OnDisable".
class CALL_ORDER(-90) BridgeBhvrDrag : public BridgeBhvrBase {
public:
    /// Uses the object's drag bridge, or adds one.
    static Ref<BridgeBhvrDrag> AddDragBhvr(SceneObject& go, const std::string& scriptName, Toolkit::Widget& uiObject);
    static Ref<BridgeBhvrDrag> AddDragBhvr(SceneObject& go, const Ref<LuaTable>& table, Toolkit::Widget& uiObject);

    /// Each call adds another swipe gesture to the widget.
    void BindUiObject(Toolkit::Widget& uiObject);

    void OnDrag(Toolkit::EventContext& context);
    void OnBeginDrag(Toolkit::EventContext& context);
    void OnEndDrag(Toolkit::EventContext& context);

protected:
    void OnBind() override;
    void OnUnbind() override;

private:
    Ref<LuaFunction> m_drag;
    Ref<LuaFunction> m_beginDrag;
    Ref<LuaFunction> m_endDrag;
    std::vector<Ref<Toolkit::SwipeGesture>> m_gestures;
};
