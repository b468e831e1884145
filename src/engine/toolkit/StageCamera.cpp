#include "engine/toolkit/StageCamera.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Screen.h"

namespace Toolkit {
namespace {

Weak<Camera> g_camera;
Weak<Camera> g_mainCamera;

} // namespace

Ref<Camera> StageCamera::main() {
    return g_camera.Lock();
}

Ref<Camera> StageCamera::Ensure() {
    if (Ref<Camera> camera = g_camera.Lock())
        return camera;
    const Ref<SceneObject> holder = New<SceneObject>("Stage Camera");
    holder->set_layer(Layer);
    Object::DontDestroyOnLoad(*holder);
    const Ref<Camera> camera = holder->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = static_cast<float>(Screen::height()) / 2 * unitsPerPixel();
    camera->clearFlags = CameraClearFlags::Depth;
    camera->cullingMask = 1 << Layer;
    // Above every scene camera.
    camera->depth = 1000.0f;
    camera->nearClipPlane = -30.0f;
    camera->farClipPlane = 30.0f;
    g_camera = camera;
    return camera;
}

float StageCamera::unitsPerPixel() {
    return 0.02f;
}

Ref<Camera> StageCamera::cachedMainCamera() {
    Ref<Camera> camera = g_mainCamera.Lock();
    if (!camera || !camera->isActiveAndEnabled()) {
        camera = Camera::main();
        g_mainCamera = camera;
    }
    return camera;
}

} // namespace Toolkit
