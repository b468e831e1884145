/*
 * Keeps the list of enabled cameras and works out each camera's matrices, point conversions and
 * culling tests. World points go through view and clip space to the viewport and then to pixels,
 * and come back through the inverse matrices. Aspect, view and projection are computed anew at
 * each call unless a set value replaces them; a set projection therefore hides changes to the
 * aspect and the lens fields. The list holds plain pointers, so a camera must leave it before it
 * is destroyed.
 */
#include "engine/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Frustum.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Screen.h"

namespace {

/// The enabled cameras, in the order in which they were enabled.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Vector3 Project(Vector4 value) {
    // A point in the camera's own plane has a w of 0. The tiny divisor gives it huge coordinates,
    // 1 becoming 1e20, rather than infinity or NaN.
    const float w = value.w != 0.0f ? value.w : 1e-20f;
    return {value.x / w, value.y / w, value.z / w};
}

float Sign(float value) {
    return value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f;
}

} // namespace

Camera::~Camera() {
    // Covers a camera that is destroyed while still in the list; erasing one that is absent does
    // nothing.
    std::erase(Enabled(), this);
}

void Camera::OnEnable() {
    // Enabling twice neither adds a second entry nor changes the camera's place in the order.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end())
        Enabled().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

Ref<Camera> Camera::main() {
    // The search follows the order of enabling; `depth` plays no part.
    for (Camera* camera : Enabled())
        if (camera->IsAlive() && camera->CompareTag("MainCamera"))
            return camera;
    return nullptr;
}

std::vector<Ref<Camera>> Camera::allCameras() {
    std::vector<Ref<Camera>> cameras;
    GetAllCameras(cameras);
    return cameras;
}

void Camera::GetAllCameras(std::vector<Ref<Camera>>& cameras) {
    cameras.clear();
    for (Camera* camera : Enabled())
        if (camera->IsAlive())
            cameras.emplace_back(camera);
    // An insertion sort keeps equal depths in order without the buffer that a stable sort takes.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
}

int Camera::allCamerasCount() {
    // Counts by the same test that `GetAllCameras` uses, so the two agree.
    return static_cast<int>(
        std::count_if(Enabled().begin(), Enabled().end(), [](const Camera* camera) { return camera->IsAlive(); }));
}

Vector2 Camera::TargetSize() const {
    if (targetTexture)
        return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Camera::pixelRect() const {
    const Vector2 size = TargetSize();
    // The edges are clamped, not the size: an x of -0.25 with a width of 1 leaves 0 to 0.75, which
    // is 600 pixels of a target 800 wide. A rectangle wholly outside gets a size of 0.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * size.x, y0 * size.y, std::max(x1 - x0, 0.0f) * size.x, std::max(y1 - y0, 0.0f) * size.y};
}

void Camera::set_pixelRect(Rect value) {
    const Vector2 size = TargetSize();
    // Stored as fractions of the present target, so the pixel size follows when the target's size
    // changes. Clamping waits until `pixelRect` reads it.
    rect = {value.x / size.x, value.y / size.y, value.width / size.x, value.height / size.y};
}

int Camera::pixelWidth() const {
    // Rounding keeps a float error from costing a pixel: 799.9999 is still 800.
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    if (m_aspect)
        return *m_aspect;
    const Rect pixels = pixelRect();
    // An empty viewport counts as square, which avoids a division by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (m_view)
        return *m_view;
    // The transform looks along +z and view space along -z, so z is flipped: a point 5 ahead has a
    // view z of -5.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * transform().worldToLocalMatrix();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (m_projection)
        return *m_projection;
    const float ratio = aspect();
    // A size of 5 with a ratio of 1.6 spans -5 to 5 upward and -8 to 8 across.
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * ratio, orthographicSize * ratio, -orthographicSize,
                                orthographicSize, nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, ratio, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position, CameraEye /*eye*/) const {
    const Matrix4x4 view = worldToCameraMatrix();
    const Vector3 inView = view.MultiplyPoint3x4(position);
    const Vector3 ndc = Project(projectionMatrix() * Vector4(inView.x, inView.y, inView.z, 1.0f));
    // Clip coordinates run from -1 to 1 and are brought to 0 to 1. The depth comes from view space
    // instead, negated so that a point 5 ahead gives 5.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -inView.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position, CameraEye /*eye*/) const {
    const Matrix4x4 inverse = projectionMatrix().inverse();
    const float x = position.x * 2.0f - 1.0f;
    const float y = position.y * 2.0f - 1.0f;
    // The viewport point is taken back to view space on the near and far planes, and the wanted
    // depth is found on the line between them; this serves perspective and orthographic
    // projections alike. With planes at 1 and 11, a depth of 6 gives (-6 + 1) / -10 = 0.5,
    // halfway.
    const Vector3 nearPoint = Project(inverse * Vector4(x, y, -1.0f, 1.0f));
    const Vector3 farPoint = Project(inverse * Vector4(x, y, 1.0f, 1.0f));
    const float span = farPoint.z - nearPoint.z;
    const float t = span != 0.0f ? (-position.z - nearPoint.z) / span : 0.0f;
    const Vector3 inView = nearPoint + (farPoint - nearPoint) * t;
    return cameraToWorldMatrix().MultiplyPoint3x4(inView);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    const Rect pixels = pixelRect();
    // A viewport without width or height gives 0 on that axis instead of dividing by zero.
    return {pixels.width != 0.0f ? (position.x - pixels.x) / pixels.width : 0.0f,
            pixels.height != 0.0f ? (position.y - pixels.y) / pixels.height : 0.0f, position.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
    const Rect pixels = pixelRect();
    return {pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height, position.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position, CameraEye eye) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position, eye));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position, CameraEye eye) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position), eye);
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
    // Joining two depths of one viewport point also works for an orthographic camera, whose rays
    // are parallel and do not meet at its position.
    const Vector3 origin = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
    const Vector3 beyond = ViewportToWorldPoint({position.x, position.y, farClipPlane});
    return {origin, beyond - origin};
}

Matrix4x4 Camera::CalculateObliqueMatrix(Vector4 clipPlane) const {
    Matrix4x4 projection = projectionMatrix();
    const Matrix4x4 inverse = projection.inverse();
    // The corner of clip space on the side that the plane faces; `q` is that corner in view space.
    const Vector4 corner(Sign(clipPlane.x), Sign(clipPlane.y), 1.0f, 1.0f);
    const Vector4 q = inverse * corner;
    const float dot = clipPlane.x * q.x + clipPlane.y * q.y + clipPlane.z * q.z + clipPlane.w * q.w;
    // No scale can bring the plane to the corner in this case, so the projection stays as it is.
    if (dot == 0.0f)
        return projection;
    // The near plane is the sum of the third and fourth rows, so subtracting the fourth row from
    // `c` makes the near plane equal `c`. The factor 2 / `dot` gives `c` a product of 2 with `q`,
    // which puts the far plane through that corner. Only the third row changes, so x, y and w come
    // out as before.
    const Vector4 c = clipPlane * (2.0f / dot);
    projection.m20 = c.x - projection.m30;
    projection.m21 = c.y - projection.m31;
    projection.m22 = c.z - projection.m32;
    projection.m23 = c.w - projection.m33;
    return projection;
}

std::vector<Plane> Camera::CalculateFrustumPlanes() const {
    // The product takes world points to clip space, so the planes are in world space.
    const Frustum frustum(projectionMatrix() * worldToCameraMatrix());
    return {frustum.planes.begin(), frustum.planes.end()};
}

void Camera::CopyFrom(const Camera& other) {
    clearFlags = other.clearFlags;
    backgroundColor = other.backgroundColor;
    skybox = other.skybox;
    cullingMask = other.cullingMask;
    depth = other.depth;
    orthographic = other.orthographic;
    orthographicSize = other.orthographicSize;
    fieldOfView = other.fieldOfView;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    rect = other.rect;
    targetTexture = other.targetTexture;
    allowHDR = other.allowHDR;
    allowMSAA = other.allowMSAA;
    cameraType = other.cameraType;
    layerCullSpherical = other.layerCullSpherical;
    m_layerCullDistances = other.m_layerCullDistances;
    // The overrides are copied even when absent: where the other camera computes a value, this one
    // goes back to computing its own.
    m_aspect = other.m_aspect;
    m_view = other.m_view;
    m_projection = other.m_projection;
    transform().set_position(other.transform().position());
    transform().set_rotation(other.transform().rotation());
}

std::vector<float> Camera::layerCullDistances() const {
    return {m_layerCullDistances.begin(), m_layerCullDistances.end()};
}

void Camera::set_layerCullDistances(const std::vector<float>& value) {
    // Checked before anything is written, so a refused list leaves the old distances in place.
    if (value.size() > m_layerCullDistances.size())
        throw ArgumentError("a camera has 32 layer cull distances");
    m_layerCullDistances.fill(0.0f);
    std::copy(value.begin(), value.end(), m_layerCullDistances.begin());
}

bool Camera::IsCulledByLayerDistance(int layer, const Bounds& bounds) const {
    if (layer < 0 || layer >= static_cast<int>(m_layerCullDistances.size()))
        return false;
    const float limit = m_layerCullDistances[static_cast<size_t>(layer)];
    // Written this way round so that NaN, like 0 and negative values, means no limit.
    if (!(limit > 0.0f))
        return false;
    const Vector3 eye = transform().position();
    // Comparing squares saves a root: a limit of 10 is tested against 100.
    if (layerCullSpherical)
        return bounds.SqrDistance(eye) > limit * limit;
    // The box's nearest depth along the view.
    const Vector3 forward = transform().forward();
    const Vector3 reach = bounds.extents;
    // The center's depth less the box's half-size along the view. Looking along z, a center 12
    // ahead with extents of 1 has its nearest point at 11, so a limit of 10 culls it and a limit
    // of 11 does not.
    const float nearest =
        Vector3::Dot(bounds.center - eye, forward) -
        (reach.x * std::fabs(forward.x) + reach.y * std::fabs(forward.y) + reach.z * std::fabs(forward.z));
    return nearest > limit;
}
