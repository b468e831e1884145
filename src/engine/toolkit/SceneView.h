#pragma once

#include "engine/toolkit/Widget.h"

class Material;
class SceneObject;

namespace Toolkit {

/// Wraps a scene object, such as a model or an effect, and shows it among the widgets. One unit of the object is one
/// UI unit, and its origin is the widget's top left corner.
class SceneView : public Widget {
public:
    PROPERTY Ref<SceneObject> wrapTarget() const { return m_target; }
    /// Takes `target` under the view, on the UI layer, and sets the former one free. With `cloneMaterial` its
    /// renderers get copies of their materials, which the view moves to the UI's render queue. Disposing the view
    /// destroys its target.
    void SetWrapTarget(const Ref<SceneObject>& target, bool cloneMaterial = false);

protected:
    NATIVE_ONLY void Paint(Painter& painter) override;
    NATIVE_ONLY void OnDisposing() override;

private:
    void Release();

    /// Stands where the widget is, in front of the stage camera.
    Ref<SceneObject> m_holder;
    Ref<SceneObject> m_target;
    std::vector<Ref<Material>> m_clonedMaterials;
};

} // namespace Toolkit
