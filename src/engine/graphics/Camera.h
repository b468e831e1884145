#pragma once

#include <array>
#include <optional>

#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"

enum class CameraClearFlags { Skybox = 1, SolidColor, Depth, Nothing };
enum class CameraType { Game = 1, Preview = 4, Reflection = 16 };
/// There is one eye, so all three give the same answers.
enum class CameraEye { Left, Right, Mono };

/// Looks along its transform's z. Enabled cameras are drawn each frame, by `depth`; stacks and the other settings of
/// the pipeline are in `CameraPipelineData`. To draw on top of all others, take a high `depth` and clear `Depth`.
///
/// Screen points are pixels and viewport points run from 0 to 1, both from the bottom left; their z is the distance in
/// front of the camera.
class Camera final : public Behaviour {
public:
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    /// sRGB.
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 0.0f);
    /// In place of `RenderSettings.skybox`.
    Ref<Material> skybox;
    int cullingMask = -1;
    float depth = 0.0f;
    bool orthographic = false;
    /// Half the height of an orthographic view.
    float orthographicSize = 5.0f;
    /// Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// The part of the target that the camera fills.
    Rect rect = Rect(0, 0, 1, 1);
    /// Absent for the screen.
    Ref<RenderTexture> targetTexture;
    bool allowHDR = true;
    bool allowMSAA = true;
    CameraType cameraType = CameraType::Game;
    /// Whether `layerCullDistances` count from the camera in every direction, rather than along its view.
    bool layerCullSpherical = false;
    /// Whether the camera may render at a lower resolution that the device chooses; this one never does.
    bool allowDynamicResolution = false;

    ~Camera() override;

    /// The first enabled camera whose object is tagged "MainCamera".
    PROPERTY static Ref<Camera> main();
    /// The enabled cameras, by `depth`.
    PROPERTY static std::vector<Ref<Camera>> allCameras();
    PROPERTY static int allCamerasCount();
    /// Fills `cameras` with `allCameras`, reusing its storage.
    NATIVE_ONLY static void GetAllCameras(std::vector<Ref<Camera>>& cameras);

    PROPERTY Rect pixelRect() const;
    PROPERTY void set_pixelRect(Rect value);
    PROPERTY int pixelWidth() const;
    PROPERTY int pixelHeight() const;

    /// Each of these follows the camera until it is set, and again after its reset.
    PROPERTY float aspect() const;
    PROPERTY void set_aspect(float value) { m_aspect = value; }
    void ResetAspect() { m_aspect.reset(); }
    /// The view looks along -z.
    PROPERTY Matrix4x4 worldToCameraMatrix() const;
    PROPERTY void set_worldToCameraMatrix(const Matrix4x4& value) { m_view = value; }
    void ResetWorldToCameraMatrix() { m_view.reset(); }
    PROPERTY Matrix4x4 projectionMatrix() const;
    PROPERTY void set_projectionMatrix(const Matrix4x4& value) { m_projection = value; }
    void ResetProjectionMatrix() { m_projection.reset(); }
    PROPERTY Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

    Vector3 WorldToViewportPoint(Vector3 position, CameraEye eye = CameraEye::Mono) const;
    Vector3 ViewportToWorldPoint(Vector3 position, CameraEye eye = CameraEye::Mono) const;
    Vector3 WorldToScreenPoint(Vector3 position, CameraEye eye = CameraEye::Mono) const;
    Vector3 ScreenToWorldPoint(Vector3 position, CameraEye eye = CameraEye::Mono) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    /// Rays start on the near plane.
    Ray ViewportPointToRay(Vector3 position) const;
    Ray ScreenPointToRay(Vector3 position) const { return ViewportPointToRay(ScreenToViewportPoint(position)); }

    /// Metres, one for each of the 32 layers: a renderer on a layer is drawn only as far as this, and 0 leaves it to
    /// `farClipPlane`. Both directions copy; a shorter list leaves the other layers at 0, a longer one is refused.
    PROPERTY std::vector<float> layerCullDistances() const;
    PROPERTY void set_layerCullDistances(const std::vector<float>& value);
    /// Whether the layer's cull distance keeps a box from being drawn: its nearest point lies beyond it.
    NATIVE_ONLY bool IsCulledByLayerDistance(int layer, const Bounds& bounds) const;

    /// The projection with its near plane replaced by a plane in view space.
    Matrix4x4 CalculateObliqueMatrix(Vector4 clipPlane) const;
    /// Left, right, bottom, top, near and far, facing inward.
    std::vector<Plane> CalculateFrustumPlanes() const;
    /// Takes the other camera's settings, position and rotation.
    void CopyFrom(const Camera& other);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 TargetSize() const;

    std::array<float, 32> m_layerCullDistances{};
    std::optional<float> m_aspect;
    std::optional<Matrix4x4> m_view;
    std::optional<Matrix4x4> m_projection;
};
