/*
 * Shows toolkit widgets on a plane in the 3D scene. A UIPanel makes a SceneContainer on the stage,
 * ties it to its scene object, and shows, hides and disposes it along with itself. The container
 * paints into batches of its own and submits them with the object's matrix. Touches take the way
 * back: a stage point becomes a ray, the ray meets the object's z = 0 plane, and the hit goes
 * through the ordinary HitTest.
 */
#include "engine/toolkit/ScenePanel.h"

#include "engine/graphics/Camera.h"
#include "engine/physics/Colliders.h"
#include "engine/scene/Screen.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/internal/Painter.h"
#include "engine/toolkit/internal/StageRenderer.h"

namespace Toolkit {

struct SceneContainer::Drawing {
    Painter painter;
    renderer::DrawCache cache;
    // Goes up with each repaint, so batches that have not changed are submitted under the same
    // number.
    uint64_t generation = 0;
    bool painted = false;
};

SceneContainer::SceneContainer() : m_drawing(std::make_shared<Drawing>()) {
    set_name("SceneContainer");
}

Ref<SceneObject> SceneContainer::sceneObject() const {
    return m_sceneObject.Lock();
}

Ref<UIPanel> SceneContainer::panel() const {
    return m_panel.Lock();
}

Ref<Camera> SceneContainer::ShowCamera() const {
    // A chosen camera that has been disposed gives way to the main one.
    if (Ref<Camera> camera = m_renderCamera.Lock(); camera && camera->IsAlive())
        return camera;
    return Camera::main();
}

std::optional<Vector2> SceneContainer::ScreenToPanel(Vector2 stagePoint) const {
    const Ref<SceneObject> object = sceneObject();
    const Ref<Camera> camera = ShowCamera();
    if (!object || !object->IsAlive() || !camera)
        return std::nullopt;
    // The stage counts from the top left, the screen from the bottom left.
    const Ray ray = camera->ScreenPointToRay({stagePoint.x, static_cast<float>(Screen::height()) - stagePoint.y, 0});
    const Transform& transform = object->transform();
    const Vector3 origin = transform.InverseTransformPoint(ray.origin);
    // Taken as the difference of two mapped points, so that the object's position drops out while
    // its turn and scale count.
    const Vector3 direction = transform.InverseTransformPoint(ray.origin + ray.direction) - origin;
    // The ray runs along the plane and has no single point in common with it.
    if (Mathf::Abs(direction.z) < 1e-6f)
        return std::nullopt;
    // Solves origin.z + distance * direction.z = 0: from z = -5 with a direction of 0.5 the
    // distance is 10. Below 0 the plane lies behind the ray's start.
    const float distance = -origin.z / direction.z;
    if (distance < 0)
        return std::nullopt;
    const Vector3 hit = origin + direction * distance;
    // The box limits touches by x and y only, and in the object's space, so before y is turned
    // round. Without a collider the whole plane counts.
    if (m_hitArea && m_hitArea->collider) {
        const BoxCollider& box = *m_hitArea->collider;
        const Vector3 low = box.center() - box.size() * 0.5f;
        const Vector3 high = box.center() + box.size() * 0.5f;
        if (!box.IsAlive() || !box.enabled() || hit.x < low.x || hit.x > high.x || hit.y < low.y || hit.y > high.y)
            return std::nullopt;
    }
    return Vector2(hit.x, -hit.y);
}

Ref<Widget> SceneContainer::HitTestScreen(Vector2 stagePoint) {
    const std::optional<Vector2> point = ScreenToPanel(stagePoint);
    if (!point)
        return nullptr;
    // Painting starts from the container's own transform, so a hit has to undo it before the
    // children are asked.
    const PlaneTransform local = LocalTransform();
    if (!local.IsInvertible())
        return nullptr;
    return HitTest(local.Inverse().Apply(*point));
}

void SceneContainer::Draw(bool repaint) {
    const Ref<SceneObject> object = sceneObject();
    if (!object || !object->IsAlive() || !object->activeInHierarchy())
        return;
    Drawing& drawing = *m_drawing;
    // Painting is done only on request or the first time, but the matrix is taken on each call, so
    // a moving object needs no repaint.
    if (repaint || !drawing.painted) {
        drawing.painter.Paint(*this);
        drawing.painted = true;
        ++drawing.generation;
    }
    // UI units grow downward, the object's y upward.
    const Matrix4x4 matrix = object->transform().localToWorldMatrix() * Matrix4x4::Scale({1.0f, -1.0f, 1.0f});
    renderer::SubmitTo(drawing.cache, drawing.painter.batches, drawing.generation, ShowCamera(), matrix,
                       object->layer(), false);
}

Ref<SceneContainer> UIPanel::container() {
    if (!m_container || !m_container->IsAlive()) {
        m_container = New<SceneContainer>();
        m_container->set_name(gameObject().name());
        m_container->m_ownsSceneObject = true;
        // Read back through Lock, so the container checks each time whether the object is still
        // there.
        m_container->m_sceneObject = Ref<SceneObject>(&gameObject());
        m_container->m_panel = Ref<UIPanel>(this);
        m_container->set_visible(isActiveAndEnabled());
        // Comes last because joining the stage may run handlers, which should find the container
        // filled in.
        Stage::inst().AddChild(*m_container);
    }
    return m_container;
}

void UIPanel::set_ui(const Ref<Panel>& value) {
    const Ref<SceneContainer> box = container();
    // The old panel is taken out but not disposed, and only if it is still in this container.
    if (const Ref<Panel> old = m_ui.Lock(); old && old != value && old->IsAlive() && old->parent() == box)
        old->RemoveFromParent();
    m_ui = value;
    if (value)
        box->AddChild(*value);
}

void UIPanel::Awake() {
    container();
}

void UIPanel::OnEnable() {
    container()->set_visible(true);
}

void UIPanel::OnDisable() {
    // Uses the field, since container() would make a new container just to hide it.
    if (m_container && m_container->IsAlive())
        m_container->set_visible(false);
}

void UIPanel::OnDestroy() {
    if (m_container && m_container->IsAlive())
        m_container->Dispose();
    m_container = nullptr;
}

} // namespace Toolkit
