#pragma once

#include "host/worldmap/behaviours/MapEditorBhvr.h"

namespace Citadel::Editor {

/// Starts the home base's editor tools when it is created, if an editor module has registered them.
class CitadelEditorEnter : public EditableMap::MapEditorBhvr {
public:
    /// Where an editor module registers its `Main`. The game has none.
    static inline Action editorMain;
    /// Set in the scene; the editor's scripts read it.
    Ref<Transform> camreaTrans;

    /// The one created last.
    PROPERTY static Ref<CitadelEditorEnter> ins();

protected:
    void Awake() override;

private:
    static inline Weak<CitadelEditorEnter> s_ins;
};

} // namespace Citadel::Editor
