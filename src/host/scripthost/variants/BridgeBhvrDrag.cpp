#include "host/scripthost/variants/BridgeBhvrDrag.h"

#include "engine/toolkit/Config.h"
#include "engine/toolkit/Widget.h"

namespace {

/// One finger's drag on a widget. It begins once the finger has moved `touchDragSensitivity` pixels from where it
/// came down, and then reports every move and the end.
class Swipe : public RefCounted {
public:
    explicit Swipe(BridgeBhvrDrag& bridge) : m_bridge(&bridge) {}

    void Listen(Toolkit::Widget& widget) {
        widget.onTouchBegin().Add({Ref(this), &Swipe::OnTouchBegin});
        widget.onTouchMove().Add({Ref(this), &Swipe::OnTouchMove});
        widget.onTouchEnd().Add({Ref(this), &Swipe::OnTouchEnd});
    }

private:
    void OnTouchBegin(Toolkit::EventContext& context) {
        if (m_touchId)
            return;
        m_touchId = context.inputEvent->touchId;
        m_start = context.inputEvent->position();
        m_started = false;
        context.CaptureTouch();
    }

    void OnTouchMove(Toolkit::EventContext& context) {
        if (!Follows(context))
            return;
        if (!m_started) {
            const float sensitivity = static_cast<float>(Toolkit::Config::touchDragSensitivity);
            if (Vector2::Distance(context.inputEvent->position(), m_start) < sensitivity)
                return;
            m_started = true;
            Report(context, &BridgeBhvrDrag::OnBeginDrag);
        }
        Report(context, &BridgeBhvrDrag::OnDrag);
    }

    void OnTouchEnd(Toolkit::EventContext& context) {
        if (!Follows(context))
            return;
        m_touchId.reset();
        if (std::exchange(m_started, false))
            Report(context, &BridgeBhvrDrag::OnEndDrag);
    }

    bool Follows(const Toolkit::EventContext& context) const {
        return m_touchId && *m_touchId == context.inputEvent->touchId;
    }

    void Report(Toolkit::EventContext& context, void (BridgeBhvrDrag::*handler)(Toolkit::EventContext&)) const {
        if (const Ref<BridgeBhvrDrag> bridge = m_bridge ? m_bridge.Lock() : nullptr)
            ((*bridge).*handler)(context);
    }

    Weak<BridgeBhvrDrag> m_bridge;
    std::optional<int> m_touchId;
    Vector2 m_start;
    bool m_started = false;
};

} // namespace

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
    // The widget's listeners keep the swipe for as long as the widget lives.
    New<Swipe>(*this)->Listen(uiObject);
}
