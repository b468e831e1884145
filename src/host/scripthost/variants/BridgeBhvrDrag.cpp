#include "host/scripthost/variants/BridgeBhvrDrag.h"

#include "engine/toolkit/SwipeGesture.h"

void BridgeBhvrDrag::OnBind() {
    m_drag = FindFunction("OnDrag");
    m_beginDrag = FindFunction("OnBeginDrag");
    m_endDrag = FindFunction("OnEndDrag");
}

void BridgeBhvrDrag::OnUnbind() {
    m_drag = m_beginDrag = m_endDrag = nullptr;
}

void BridgeBhvrDrag::OnDrag(Toolkit::EventContext& context) {
    Forward(m_drag, context);
}

void BridgeBhvrDrag::OnBeginDrag(Toolkit::EventContext& context) {
    Forward(m_beginDrag, context);
}

void BridgeBhvrDrag::OnEndDrag(Toolkit::EventContext& context) {
    Forward(m_endDrag, context);
}

Ref<BridgeBhvrDrag> BridgeBhvrDrag::AddDragBhvr(SceneObject& go, const std::string& scriptName,
                                                Toolkit::Widget& uiObject) {
    const auto bridge = go.GetOrAddComponent<BridgeBhvrDrag>();
    bridge->BindUiObject(uiObject);
    bridge->BindScript(scriptName);
    return bridge;
}

Ref<BridgeBhvrDrag> BridgeBhvrDrag::AddDragBhvr(SceneObject& go, const Ref<LuaTable>& table,
                                                Toolkit::Widget& uiObject) {
    const auto bridge = go.GetOrAddComponent<BridgeBhvrDrag>();
    bridge->BindUiObject(uiObject);
    bridge->Bind(table);
    return bridge;
}

void BridgeBhvrDrag::BindUiObject(Toolkit::Widget& uiObject) {
    // The bridge keeps its gestures, which stop reporting once it is gone.
    const auto gesture = New<Toolkit::SwipeGesture>(uiObject);
    gesture->onBegin().Add({this, &BridgeBhvrDrag::OnBeginDrag});
    gesture->onMove().Add({this, &BridgeBhvrDrag::OnDrag});
    gesture->onEnd().Add({this, &BridgeBhvrDrag::OnEndDrag});
    m_gestures.push_back(gesture);
}
