#pragma once

#include "engine/toolkit/Widget.h"

class SceneObject;

namespace Toolkit {

/// Shows a scene object among the widgets: while the wrapper is shown on the stage, the object is active, drawn by
/// the stage camera on its layer, and placed so that its origin lies at the wrapper's top left corner, one UI unit
/// across one unit of the object. Otherwise the object is switched off. The wrapper owns the object it shows.
class SceneWrapper : public Widget {
public:
    SceneWrapper();
    explicit SceneWrapper(const Ref<SceneObject>& target);
    ~SceneWrapper() override;

    /// The object shown, while it lives.
    PROPERTY Ref<SceneObject> wrapTarget() const;
    /// Shows `target` in place of the object before, which is left as it is. With `cloneMaterials`, each renderer
    /// below the target gets copies of its materials, so that changing them leaves other objects alone.
    void SetWrapTarget(const Ref<SceneObject>& target, bool cloneMaterials);

    /// Places and shows or hides every wrapped object, once a frame after the widgets' updates.
    NATIVE_ONLY static void SyncAll();

protected:
    NATIVE_ONLY void OnDisposing() override;

private:
    void Sync();

    Weak<SceneObject> m_target;
};

} // namespace Toolkit
