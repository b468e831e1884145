#include "host/engineutil/behaviours/IdTriggers.h"

Ref<ChatTrigger> ChatTrigger::GetChat(const Ref<SceneObject>& gameObject) {
    return gameObject ? gameObject->GetComponent<ChatTrigger>() : nullptr;
}
