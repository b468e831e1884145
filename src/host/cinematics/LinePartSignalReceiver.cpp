/*
 * Passes timeline signals on to a manager that is either assigned beforehand or found when the
 * component is enabled. Without one, signals are dropped.
 */
#include "host/cinematics/LinePartSignalReceiver.h"

#include "engine/scene/SceneObject.h"

void LinePartSignalReceiver::OnSignal(const std::string& signal) {
    if (theLinePartManager)
        theLinePartManager->OnSignal(signal);
}

void LinePartSignalReceiver::OnEnable() {
    if (theLinePartManager)
        return;
    // The fixed name wins over `theFindPath`. If neither lookup gives a manager, the next enable
    // tries again.
    Ref<SceneObject> found = SceneObject::Find("LinePartManager");
    if (!found && !theFindPath.empty())
        found = SceneObject::Find(theFindPath);
    if (found)
        theLinePartManager = found->GetComponent<LinePartManager>();
}

bool LinePartSignalReceiver::OnMessage(std::string_view message, const Variant& argument) {
    if (message != "OnSignal")
        return false;
    OnSignal(argument.ToString());
    return true;
}
