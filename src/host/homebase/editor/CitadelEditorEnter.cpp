/*
 * `Awake` records the instance before running `editorMain`, so the registered action can already
 * call `ins`.
 */
#include "host/homebase/editor/CitadelEditorEnter.h"

namespace Citadel::Editor {

Ref<CitadelEditorEnter> CitadelEditorEnter::ins() {
    return s_ins.Lock();
}

void CitadelEditorEnter::Awake() {
    MapEditorBhvr::Awake();
    s_ins = this;
    editorMain();
}

} // namespace Citadel::Editor
