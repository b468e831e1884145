/*
 * Forwards each engine callback to the action of the same purpose, so that behaviour can be
 * plugged in without a subclass.
 */
#include "host/worldmap/behaviours/MapEditorBhvr.h"

namespace EditableMap {

void MapEditorBhvr::Awake() {
    onAwake();
}

void MapEditorBhvr::Start() {
    onStart();
}

void MapEditorBhvr::OnEnable() {
    onEnable();
}

void MapEditorBhvr::OnDisable() {
    onDisable();
}

void MapEditorBhvr::OnDestroy() {
    onDestroy();
    // Cleared only after `onDestroy` has run, which releases whatever the actions captured.
    onAwake = onStart = onEnable = onDisable = onDestroy = onUpdate = onLateUpdate = nullptr;
}

void MapEditorBhvr::Update() {
    onUpdate();
}

void MapEditorBhvr::LateUpdate() {
    onLateUpdate();
}

void MapEditorBhvr::OnGUI() {
    onGUI();
}

void MapEditorBhvr::OnDrawGizmos() {
    onDrawGizmos();
}

void MapEditorBhvr::OnDrawGizmosSelected() {
    onDrawGizmosSelected();
}

void MapEditorMain::Awake() {
    MapEditorBhvr::Awake();
    // Set before `editorMain` runs, so that the code called there can already find this object.
    ins = this;
    editorMain();
}

} // namespace EditableMap
