#pragma once

#include "core/Delegate.h"
#include "engine/scene/Behaviour.h"

namespace EditableMap {

/// Relays its callbacks to actions that can be assigned.
class MapEditorBhvr : public Behaviour {
public:
    Action onAwake;
    Action onStart;
    Action onEnable;
    Action onDisable;
    Action onDestroy;
    Action onUpdate;
    Action onLateUpdate;
    Action onGUI;
    Action onDrawGizmos;
    Action onDrawGizmosSelected;

    /// The player has no immediate-mode or gizmo passes; an editor calls these from its own.
    virtual void OnGUI();
    virtual void OnDrawGizmos();
    virtual void OnDrawGizmosSelected();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
};

/// The entry of the map editor.
class MapEditorMain : public MapEditorBhvr {
public:
    /// The one created last.
    static inline Weak<MapEditorMain> ins;
    /// Where an editor module registers its `Main`. The game has none.
    static inline Action editorMain;

protected:
    void Awake() override;
};

} // namespace EditableMap
