#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/toolkit/Panel.h"

class Collider;

namespace Toolkit {

class Surface;

enum class RenderMode { Screen, World };
enum class FitScreen { None = 0, FitSize = 1 };

/// Lets touches through unless their ray meets the collider.
class ColliderHitArea : public RefCounted {
public:
    Ref<Collider> collider;
};

/// The child of the stage that holds a scene panel's widgets. In the world its scale is its object's local scale, and
/// its point (x, y) is the object's local point (x, -y, 0).
class SceneContainer : public Panel {
public:
    /// The camera through which a container in the world is touched; the main camera when absent.
    Ref<Camera> renderCamera;
    Ref<ColliderHitArea> hitArea;

    NATIVE_ONLY SceneContainer(SceneObject& owner, RenderMode mode);
    ~SceneContainer() override;

    /// The scene object that the container owns.
    PROPERTY Ref<SceneObject> sceneObject() const { return m_sceneObject; }
    PROPERTY RenderMode renderMode() const { return m_renderMode; }
    PROPERTY void set_scale(Vector2 value) override;

    NATIVE_ONLY PlaneTransform LocalTransform() const override;

protected:
    NATIVE_ONLY void Paint(Painter& painter) override;
    NATIVE_ONLY Ref<Widget> HitTest(Vector2 point) override;
    NATIVE_ONLY void OnDisposing() override;

private:
    Ref<Camera> ViewingCamera() const;

    Ref<SceneObject> m_sceneObject;
    RenderMode m_renderMode;
    std::unique_ptr<Surface> m_surface;
};

/// Shows a package item while it is enabled: on the screen above the root, or in the world at its object.
class ScenePanel : public Behaviour {
public:
    /// These take effect when the panel is first used, at the latest in its first frame.
    std::string packageName;
    std::string itemName;
    RenderMode renderMode = RenderMode::Screen;
    Ref<Camera> renderCamera;
    /// `FitSize` gives `ui` the screen's size in UI units, whenever that changes.
    FitScreen fitScreen = FitScreen::None;

    /// In the world, a collider on the object becomes its hit area.
    PROPERTY SceneContainer& container();
    /// Absent while the item is not named or cannot be created.
    PROPERTY Ref<Panel> ui();

protected:
    void OnEnable() override;
    void Start() override { ui(); }
    void Update() override { FollowScreen(); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FollowScreen();

    Ref<SceneContainer> m_container;
    Ref<Panel> m_ui;
    Vector3 m_fittedScreen;
};

} // namespace Toolkit
