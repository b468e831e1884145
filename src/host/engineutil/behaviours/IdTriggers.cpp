/*
 * Supplies the ids that IdTrigger passes to its delegates, and looks up an object's ChatTrigger.
 */
#include "host/engineutil/behaviours/IdTriggers.h"

Ref<ChatTrigger> ChatTrigger::GetChat(const Ref<SceneObject>& gameObject) {
    return gameObject ? gameObject->GetComponent<ChatTrigger>() : nullptr;
}

std::string HudTrigger::ReportedId() const {
    return hudId;
}

std::string ChatTrigger::ReportedId() const {
    return triggerId;
}
