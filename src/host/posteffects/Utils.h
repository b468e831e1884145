#pragma once

#include "engine/graphics/Camera.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector4.h"

/// Whether a record of an effect follows the user's quality switch of that effect or its own settings.
enum class ConfigType { UserSetting = 0, Custom = 1 };

/// A float that the settings clamp to a range.
struct ClampedFloat {
    float value = 0.0f;
    float min = 0.0f;
    float max = 1.0f;
};

/// The low-discrepancy Halton sequence.
class HaltonSeq {
public:
    /// The radical inverse of `index` in base `radix`; 0 for an index below 1.
    static float Get(int index, int radix);
};

/// What the effect stacks share: loading their shaders, the curve test, which renderer draws the camera and the
/// jitter of temporal antialiasing.
class Utils {
public:
    static constexpr std::string_view ShaderFolder = "Assets/NetRes/Shaders/CameraEffects/";
    /// Jitter offsets cycle through this many points.
    static constexpr int k_SampleCount = 8;

    /// Set by the renderer features for each camera: whether the project's own forward renderer draws it.
    static inline bool isCustomForwardRenderer = false;
    /// Shared by every camera.
    READONLY static inline int sampleIndex = 0;

    /// `shader` itself when it is set; otherwise the effect shader `relPath` of the asset loader, or nothing.
    static Ref<Shader> EnsureCameraEffectsShader(const Ref<Shader>& shader, const std::string& relPath);
    /// Gives back a shader that `EnsureCameraEffectsShader` loaded; nothing for none.
    static void UnloadCameraEffectsShader(const Ref<Shader>& shader, const std::string& relPath);
    /// True for a curve that is one cubic segment: two keys, the first not weighted on its out side and the second
    /// not on its in side. Then the segment is a·s³ + b·s² + c·s + d over s = (x − x0) / (x1 − x0), with `leftParams`
    /// (x0, y0, a, b) and `rightParams` (x1, y1, c, d); otherwise (0, 0, 0, 0) and (1, 1, 1, 1).
    static bool CheckCurveMode(const Ref<AnimationCurve>& curve, Out<Vector4> leftParams, Out<Vector4> rightParams);

    /// The next of the first `k_SampleCount` Halton (2, 3) points, centred on 0, in pixels.
    static Vector2 GenerateRandomOffset();
    /// The camera's projection moved by `offset` pixels.
    static Matrix4x4 GetJitteredPerspectiveProjectionMatrix(Camera& camera, Vector2 offset);
    static Matrix4x4 GetJitteredOrthographicProjectionMatrix(Camera& camera, Vector2 offset);
};
