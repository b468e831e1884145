/*
 * Keeps the enabled event systems in the order of their enabling and lets the first drive its
 * input module each frame. When that one is disabled, the next in the list takes over.
 */
#include "engine/pointer/EventSystem.h"

#include "engine/pointer/EventHandler.h"

namespace {

std::vector<Ref<EventSystem>> g_enabled;

} // namespace

Ref<EventSystem> EventSystem::current() {
    return g_enabled.empty() ? nullptr : g_enabled.front();
}

Ref<StandaloneInputModule> EventSystem::currentInputModule() const {
    for (const Ref<Component>& component : gameObject().components()) {
        if (auto module = Cast<StandaloneInputModule>(component); module && module->isActiveAndEnabled())
            return module;
    }
    return nullptr;
}

void EventSystem::SetSelectedGameObject(const Ref<SceneObject>& selected) {
    if (selected == m_selected)
        return;
    // Holds its own reference, because handlers may change the variable that the argument refers
    // to.
    const Ref<SceneObject> next = selected;
    const auto data = New<BaseEventData>();
    // `m_selected` is already the new object when the `Deselect` handlers run, so they can change
    // the selection again.
    pointer::Send(std::exchange(m_selected, next), EventTriggerType::Deselect, *data);
    // When going from A to B, a handler of A may select C; that inner call has then sent C its
    // `Select`, and B must get none.
    if (m_selected == next)
        pointer::Send(next, EventTriggerType::Select, *data);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const Ref<StandaloneInputModule> module = currentInputModule();
    const Ref<PointerEventData> pointer = module ? module->m_pointers.GetOr(pointerId, nullptr) : nullptr;
    return pointer && pointer->pointerEnter;
}

void EventSystem::OnEnable() {
    g_enabled.emplace_back(this);
}

void EventSystem::OnDisable() {
    std::erase(g_enabled, this);
}

void EventSystem::Update() {
    if (current() != this)
        return;
    if (const Ref<StandaloneInputModule> module = currentInputModule())
        module->Process();
}
