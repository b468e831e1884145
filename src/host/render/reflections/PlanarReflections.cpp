/*
 * Renders a mirrored view of the scene into a temporary texture before the owner's camera draws,
 * and publishes it as a global shader texture. OnEnable prepares the second camera and subscribes
 * to the pipeline's per-camera event; each matching event rebuilds that camera from the real one,
 * renders it and sets the texture. The culling and detail settings changed meanwhile are global,
 * so a scope guard resets them on each way out. The texture is made on first need and kept until
 * OnDisable or OnDestroy releases it.
 */
#include "host/render/reflections/PlanarReflections.h"

#include "core/Log.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/pipeline/CameraPipelineData.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/scene/SceneObject.h"

namespace {

/// Puts back inverted culling and the detail settings however the reflection ends.
struct Restore {
    int maximumLODLevel = QualitySettings::maximumLODLevel;
    float lodBias = QualitySettings::lodBias;
    ~Restore() {
        GL::invertCulling = false;
        QualitySettings::maximumLODLevel = maximumLODLevel;
        QualitySettings::lodBias = lodBias;
    }
};

} // namespace

bool PlanarReflections::IsEffectCamera(const Ref<Camera>& camera) const {
    // A reflection camera on another object is turned away here, so its own rendering cannot start
    // a further reflection.
    return camera && camera == gameObject().GetComponent<Camera>();
}

void PlanarReflections::ExecuteBeforeCameraRender(const Ref<RenderContext>& /*context*/, const Ref<Camera>& camera) {
    if (!enabled() || !IsEffectCamera(camera))
        return;
    Restore restore;
    // A mirrored view reverses the winding of triangles, so without this the front faces would be
    // culled.
    GL::invertCulling = true;
    QualitySettings::maximumLODLevel = 1;
    QualitySettings::lodBias = restore.lodBias * 0.5f;
    if (!UpdateReflectionCamera(*camera))
        return;
    Camera& reflection = *m_ReflectionCamera;
    reflection.cameraType = camera->cameraType;
    // The pipeline draws at its full scale.
    const Vector2Int size = ReflectionResolution(*camera, 1.0f);
    if (!m_ReflectionTexture) {
        RenderTextureDescriptor descriptor(
            std::max(1, size.x), std::max(1, size.y),
            GraphicsDevice::SupportsRenderTextureFormat(RenderTextureFormat::RGB111110Float)
                ? RenderTextureFormat::RGB111110Float
                : RenderTextureFormat::DefaultHDR,
            16);
        descriptor.sRGB = true;
        descriptor.useMipMap = true;
        descriptor.autoGenerateMips = true;
        m_ReflectionTexture = RenderTexture::GetTemporary(descriptor);
        m_ReflectionTexture->set_name("PlanarReflectionTexture");
    }
    reflection.targetTexture = m_ReflectionTexture;
    RenderPipeline::RenderSingleCamera(reflection);
    GL::invertCulling = false;
    Shader::SetGlobalTexture(planarReflectionTextureID, m_ReflectionTexture);
}

void PlanarReflections::InitReflectCamera(Camera& reflectionCamera) {
    CameraPipelineData& data = CameraPipelineData::GetPipelineData(reflectionCamera);
    data.renderShadows = m_settings && m_settings->m_shadows;
    data.set_requiresDepthTexture(false);
    data.set_requiresColorTexture(false);
    reflectionCamera.transform().SetPositionAndRotation(transform().position(), transform().rotation());
    reflectionCamera.depth = -10.0f;
    // Disabled so that the pipeline does not draw it by itself; ExecuteBeforeCameraRender renders
    // it explicitly.
    reflectionCamera.set_enabled(false);
}

void PlanarReflections::UpdateCamera(Camera& source, const Ref<Camera>& destination) {
    if (!destination)
        return;
    destination->CopyFrom(source);
    destination->cameraType = CameraType::Game;
}

bool PlanarReflections::UpdateReflectionCamera(Camera& realCamera) {
    if (!m_ReflectionCamera) {
        logging::Error("no set reflection camera");
        return false;
    }
    const PlanarReflectionSettings defaults;
    const PlanarReflectionSettings& settings = m_settings ? *m_settings : defaults;
    Vector3 point = Vector3::zero;
    Vector3 normal = Vector3::up;
    if (target) {
        point = target->transform().position() + Vector3::up * m_planeOffset;
        normal = target->transform().up();
    }
    Camera& reflection = *m_ReflectionCamera;
    // The copy comes first because it would overwrite the matrices, mask and clear flags set
    // below.
    UpdateCamera(realCamera, m_ReflectionCamera);
    const float d = -Vector3::Dot(normal, point) - settings.m_ClipPlaneOffset;
    Matrix4x4 mirror = Matrix4x4::identity;
    CalculateReflectionMatrix(mirror, {normal.x, normal.y, normal.z, d});
    // Mirrors the height about point.y: a camera at 5 over a plane at 1 gives 5 - 2 = 3, negated
    // to -3, which is 4 below the plane as the camera is 4 above.
    const Vector3 position = ReflectPosition(realCamera.transform().position() - Vector3(0, point.y * 2.0f, 0));
    Vector3 forward = realCamera.transform().forward();
    forward.y = -forward.y;
    reflection.transform().set_forward(forward);
    reflection.set_worldToCameraMatrix(realCamera.worldToCameraMatrix() * mirror);
    // Needs the view matrix just set, since CameraSpacePlane reads it from this camera. For a
    // level plane at height 0 and an offset of 0.07, the clip plane lies at -0.1 + 0.07 = -0.03,
    // slightly under the surface.
    const Vector4 clip = CameraSpacePlane(reflection, point - Vector3::up * 0.1f, normal, 1.0f);
    reflection.set_projectionMatrix(realCamera.CalculateObliqueMatrix(clip));
    reflection.cullingMask = settings.m_ReflectLayers;
    reflection.transform().set_position(position);
    reflection.clearFlags = settings.m_clearFlags;
    return true;
}

void PlanarReflections::CalculateReflectionMatrix(InOut<Matrix4x4> reflectionMatrix, Vector4 plane) {
    const float a = plane.x, b = plane.y, c = plane.z, d = plane.w;
    // Takes p to p - 2(n·p + d)n, which needs a normal of unit length. For the plane (0, 1, 0,
    // -0.07) the second row is (0, -1, 0, 0.14), so a height of 1 goes to -0.86, mirrored about
    // 0.07.
    reflectionMatrix.SetRow(0, {1.0f - 2.0f * a * a, -2.0f * a * b, -2.0f * a * c, -2.0f * a * d});
    reflectionMatrix.SetRow(1, {-2.0f * b * a, 1.0f - 2.0f * b * b, -2.0f * b * c, -2.0f * b * d});
    reflectionMatrix.SetRow(2, {-2.0f * c * a, -2.0f * c * b, 1.0f - 2.0f * c * c, -2.0f * c * d});
    reflectionMatrix.SetRow(3, {0.0f, 0.0f, 0.0f, 1.0f});
}

Vector3 PlanarReflections::ReflectPosition(Vector3 position) {
    return {position.x, -position.y, position.z};
}

Vector4 PlanarReflections::CameraSpacePlane(Camera& camera, Vector3 position, Vector3 normal, float sideSign) const {
    const float offset = m_settings ? m_settings->m_ClipPlaneOffset : PlanarReflectionSettings().m_ClipPlaneOffset;
    const Vector3 moved = position + normal * offset;
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Vector3 point = view.MultiplyPoint(moved);
    const Vector3 direction = view.MultiplyVector(normal).normalized() * sideSign;
    // The last term makes the plane equation zero at the point: (0, 0, -5) with direction (0, 0,
    // -1) gives -5. A sideSign of -1 would keep the other side.
    return {direction.x, direction.y, direction.z, -Vector3::Dot(point, direction)};
}

float PlanarReflections::GetScaleValue() const {
    switch (m_settings ? m_settings->m_ResolutionMultiplier : ResolutionMulltiplier::Third) {
    case ResolutionMulltiplier::Full:
        return 1.0f;
    case ResolutionMulltiplier::Half:
        return 0.5f;
    case ResolutionMulltiplier::Third:
        return 0.33f;
    case ResolutionMulltiplier::Quarter:
        return 0.25f;
    default:
        return 0.5f;
    }
}

Vector2Int PlanarReflections::ReflectionResolution(Camera& camera, float scale) const {
    const float factor = GetScaleValue();
    const float width = static_cast<float>(camera.pixelWidth()) * scale * factor;
    const float height = static_cast<float>(camera.pixelHeight()) * scale * factor;
    // The cast cuts fractions: 1920 by 1080 at 0.33 becomes 633 by 356. A side of 2 pixels comes
    // to 0, so the caller raises each side to at least 1.
    return {static_cast<int>(width), static_cast<int>(height)};
}

void PlanarReflections::ReleaseTexture() {
    // The camera lets go first so that it does not keep a texture already given back. The
    // reference is nulled at the end, so OnDestroy after OnDisable releases nothing twice.
    if (m_ReflectionCamera)
        m_ReflectionCamera->targetTexture = nullptr;
    if (m_ReflectionTexture)
        RenderTexture::ReleaseTemporary(m_ReflectionTexture);
    m_ReflectionTexture = nullptr;
}

void PlanarReflections::OnEnable() {
    if (m_ReflectionCamera)
        InitReflectCamera(*m_ReflectionCamera);
    RenderPipeline::beginCameraRendering += {this, &PlanarReflections::ExecuteBeforeCameraRender};
}

void PlanarReflections::OnDisable() {
    RenderPipeline::beginCameraRendering -= {this, &PlanarReflections::ExecuteBeforeCameraRender};
    ReleaseTexture();
}

void PlanarReflections::OnDestroy() {
    ReleaseTexture();
}
