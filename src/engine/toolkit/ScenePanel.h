#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/toolkit/Panel.h"

class BoxCollider;
class Camera;

namespace Toolkit {

class UIPanel;

/// Limits the touches of a scene panel to a box collider on its object: the part of the box's x-y face that the
/// panel's plane crosses, in the object's own space.
class ColliderHitTest : public RefCounted {
public:
    ColliderHitTest() = default;
    explicit ColliderHitTest(const Ref<BoxCollider>& collider) : collider(collider) {}

    /// Absent: every point of the plane counts.
    Ref<BoxCollider> collider;
};

/// The top of a widget tree drawn in the scene by a scene object rather than on the screen. The stage holds it among
/// its children, so that its widgets get touches, updates and tweens like any other; it is drawn by `renderCamera` on
/// the plane z = 0 of the object, one UI unit across a scene unit before the container's own scale, with y upward.
class SceneContainer : public Panel {
public:
    SceneContainer();

    /// The camera that draws the panel and through which touches reach it; the scene's main camera when absent.
    PROPERTY Ref<Camera> renderCamera() const { return m_renderCamera.Lock(); }
    PROPERTY void set_renderCamera(const Ref<Camera>& value) { m_renderCamera = value; }
    /// Where touches may land; the whole plane when absent.
    PROPERTY Ref<ColliderHitTest> hitArea() const { return m_hitArea; }
    PROPERTY void set_hitArea(const Ref<ColliderHitTest>& value) { m_hitArea = value; }
    /// Set when the container belongs to a scene object, which places and draws it.
    PROPERTY bool ownsSceneObject() const { return m_ownsSceneObject; }
    /// The scene object that shows the container, while it lives.
    PROPERTY Ref<SceneObject> sceneObject() const;
    /// The panel component that made the container, while it lives.
    PROPERTY Ref<UIPanel> panel() const;

    /// The camera that draws the container now: `renderCamera`, else the scene's main camera.
    NATIVE_ONLY Ref<Camera> ShowCamera() const;
    /// What a touch at a stage point lands on, through the camera's ray, or nothing when the ray misses the panel.
    NATIVE_ONLY Ref<Widget> HitTestScreen(Vector2 stagePoint);
    /// The point of the panel's plane, in the container's parent space, that the ray through a stage point meets.
    NATIVE_ONLY std::optional<Vector2> ScreenToPanel(Vector2 stagePoint) const;
    /// Gathers the meshes again when something changed and hands them to the camera.
    NATIVE_ONLY void Draw(bool repaint);

private:
    friend class UIPanel;
    struct Drawing;

    Weak<Camera> m_renderCamera;
    Ref<ColliderHitTest> m_hitArea;
    bool m_ownsSceneObject = false;
    Weak<SceneObject> m_sceneObject;
    Weak<UIPanel> m_panel;
    std::shared_ptr<Drawing> m_drawing;
};

/// How a scene panel's component is sized.
enum class FitScreen { None = 0, FitSize = 1 };

/// A scene component that shows a widget in the world: its container follows the object, and the component `ui`
/// is the container's child. Switching the component off hides the panel; destroying it disposes the container.
class UIPanel : public Behaviour {
public:
    PROPERTY Ref<SceneContainer> container();
    /// The widget shown; setting it puts it into the container in place of the one before, which is left alone.
    PROPERTY Ref<Panel> ui() const { return m_ui.Lock(); }
    PROPERTY void set_ui(const Ref<Panel>& value);
    SERIALIZED PROPERTY FitScreen fitScreen() const { return m_fitScreen; }
    PROPERTY void set_fitScreen(FitScreen value) { m_fitScreen = value; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<SceneContainer> m_container;
    Weak<Panel> m_ui;
    FitScreen m_fitScreen = FitScreen::None;
};

} // namespace Toolkit
