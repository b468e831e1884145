#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderContext.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector4.h"

/// The size of a reflection against its camera: a whole, a half, a third or a quarter a side.
enum class ResolutionMulltiplier { Full, Half, Third, Quarter };

/// How a planar reflection is drawn.
class PlanarReflectionSettings final : public RefCounted {
public:
    ResolutionMulltiplier m_ResolutionMultiplier = ResolutionMulltiplier::Third;
    /// Moves the plane along its normal, for the plane's equation and the clip plane.
    float m_ClipPlaneOffset = 0.07f;
    /// What the reflection camera draws.
    int m_ReflectLayers = -1;
    bool m_shadows = false;
    CameraClearFlags m_clearFlags = CameraClearFlags::SolidColor;
};

/// Just before the camera on its object draws, draws the scene again with a second camera mirrored in a plane into
/// "_PlanarReflectionTexture": the horizontal plane through the origin, or the plane through `target` along its up
/// axis. What lies below the plane stays out of the reflection.
class PlanarReflections : public Behaviour {
public:
    Ref<PlanarReflectionSettings> m_settings = New<PlanarReflectionSettings>();
    /// Its position and up axis place the plane.
    Ref<SceneObject> target;
    /// Raises the plane above the target along world up.
    float m_planeOffset = 0.0f;
    /// Draws the reflection; this component never makes one.
    Ref<Camera> m_ReflectionCamera;
    READONLY int planarReflectionTextureID = Shader::PropertyToID("_PlanarReflectionTexture");

    /// Whether the camera is the one on this object.
    bool IsEffectCamera(const Ref<Camera>& camera) const;
    void ExecuteBeforeCameraRender(const Ref<RenderContext>& context, const Ref<Camera>& camera);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitReflectCamera(Camera& reflectionCamera);
    void UpdateCamera(Camera& source, const Ref<Camera>& destination);
    /// False, with an error, without a reflection camera.
    bool UpdateReflectionCamera(Camera& realCamera);
    static void CalculateReflectionMatrix(InOut<Matrix4x4> reflectionMatrix, Vector4 plane);
    static Vector3 ReflectPosition(Vector3 position);
    Vector4 CameraSpacePlane(Camera& camera, Vector3 position, Vector3 normal, float sideSign) const;
    float GetScaleValue() const;
    Vector2Int ReflectionResolution(Camera& camera, float scale) const;
    void ReleaseTexture();

    Ref<RenderTexture> m_ReflectionTexture;
};
