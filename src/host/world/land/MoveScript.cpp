/*
 * Pushes the object forward each frame, then draws two buttons that tell `manager` where the grass
 * should be.
 */
#include "host/world/land/MoveScript.h"

#include "engine/debuggui/DebugGui.h"
#include "engine/scene/Time.h"

void MoveScript::Update() {
    transform().set_position(transform().position() + Vector3::forward * (speed * Time::deltaTime()));
}

void MoveScript::LateUpdate() {
    OnGUI();
}

void MoveScript::OnGUI() {
    if (DebugGui::Button({100.0f, 100.0f, 300.0f, 200.0f}, "位移")) {
        const Vector3 position = transform().position();
        // The manager floors this to whole tiles: x = 250 shifts the grass by 200.
        manager->UpdateTransformationMatrixVisibilityBuffer(position.x, position.z);
    }
    if (DebugGui::Button({400.0f, 100.0f, 300.0f, 200.0f}, "还原"))
        manager->UpdateTransformationMatrixVisibilityBuffer(0.0f, 0.0f);
}
