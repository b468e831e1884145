/*
 * Holds helpers for the effect stacks: a Halton generator, shader loading by path, a test for
 * curves of a single segment, and projection jitter. For the jitter, GenerateRandomOffset takes
 * the next point from a counter shared by all its callers, and one of the two matrix methods turns
 * that pixel offset into a moved projection.
 */
#include "host/posteffects/Utils.h"

#include "engine/graphics/Shader.h"
#include "host/resources/assets/Assets.h"

// Mirrors the digits of the index around the radix point. Index 6 is 110 in base 2, so the sum is
// 0 · 0.5 + 1 · 0.25 + 1 · 0.125 = 0.375.
float HaltonSeq::Get(int index, int radix) {
    if (index < 1 || radix < 2)
        return 0.0f;
    float result = 0.0f;
    float fraction = 1.0f;
    while (index > 0) {
        fraction /= static_cast<float>(radix);
        result += fraction * static_cast<float>(index % radix);
        index /= radix;
    }
    return result;
}

Ref<Shader> Utils::EnsureCameraEffectsShader(const Ref<Shader>& shader, const std::string& relPath) {
    if (shader)
        return shader;
    const std::string path = std::string(ShaderFolder) + relPath + ".shader";
    // On success the handle is not unloaded here; that is left to UnloadCameraEffectsShader, which
    // must be given the same `relPath`.
    const Ref<Tessik::Asset> handle = Tessik::Assets::Load(path, TypeOf<Shader>(), false);
    if (!handle)
        return nullptr;
    if (Ref<Shader> loaded = Cast<Shader>(handle->asset))
        return loaded;
    // Nothing to keep: the handle goes back at once.
    Tessik::Assets::Unload(handle);
    return nullptr;
}

void Utils::UnloadCameraEffectsShader(const Ref<Shader>& shader, const std::string& relPath) {
    if (!shader)
        return;
    Tessik::Assets::Unload(std::string(ShaderFolder) + relPath + ".shader");
}

bool Utils::CheckCurveMode(const Ref<AnimationCurve>& curve, Out<Vector4> leftParams, Out<Vector4> rightParams) {
    // Set before the tests, so that each early return leaves these fallback values in place.
    leftParams = Vector4(0, 0, 0, 0);
    rightParams = Vector4(1, 1, 1, 1);
    if (!curve || curve->length() != 2)
        return false;
    const Keyframe k0 = curve->GetKey(0);
    const Keyframe k1 = curve->GetKey(1);
    if (k0.weightedMode == WeightedMode::Out || k0.weightedMode == WeightedMode::Both ||
        k1.weightedMode == WeightedMode::In || k1.weightedMode == WeightedMode::Both)
        return false;
    const float dx = k1.time - k0.time;
    const float dy = k1.value - k0.value;
    // Slopes are per unit of time, so they are multiplied by dx to fit s. Keys (0, 0) and (1, 1)
    // with slopes 0 give a = -2, b = 3, c = 0, which reaches 1 at s = 1.
    const float m0 = k0.outTangent;
    const float m1 = k1.inTangent;
    // The cubic Hermite segment in the normalised parameter.
    const float a = (m0 + m1) * dx - 2.0f * dy;
    const float b = (-2.0f * m0 - m1) * dx + 3.0f * dy;
    const float c = m0 * dx;
    leftParams = Vector4(k0.time, k0.value, a, b);
    rightParams = Vector4(k1.time, k1.value, c, k0.value);
    return true;
}

Vector2 Utils::GenerateRandomOffset() {
    const int i = sampleIndex & 1023;
    // Index 0 would yield 0, hence i + 1. The first offset is (0.5 - 0.5, 0.333 - 0.5) = (0,
    // -0.167).
    const Vector2 offset(HaltonSeq::Get(i + 1, 2) - 0.5f, HaltonSeq::Get(i + 1, 3) - 0.5f);
    if (++sampleIndex >= k_SampleCount)
        sampleIndex = 0;
    return offset;
}

Matrix4x4 Utils::GetJitteredPerspectiveProjectionMatrix(Camera& camera, Vector2 offset) {
    const float near = camera.nearClipPlane;
    const float vertical = std::tan(camera.fieldOfView * 0.008726646f) * near;
    const float horizontal = vertical * camera.aspect();
    const float width = static_cast<float>(std::max(1, camera.pixelWidth()));
    const float height = static_cast<float>(std::max(1, camera.pixelHeight()));
    Matrix4x4 matrix = camera.projectionMatrix();
    // The frustum extents cancel out, leaving 2 / width per pixel: half a pixel at a width of 1920
    // adds 0.00052. The entry is multiplied by view depth, as w is, so the shift is the same at
    // every depth.
    matrix.m02 += offset.x * (horizontal / (0.5f * width)) / horizontal;
    matrix.m12 += offset.y * (vertical / (0.5f * height)) / vertical;
    return matrix;
}

// Builds the matrix anew by sliding the view window without resizing it. At size 5 and 1080 pixels
// of height, an offset of 0.5 moves it by 0.5 · 5 / 540 = 0.0046 units.
Matrix4x4 Utils::GetJitteredOrthographicProjectionMatrix(Camera& camera, Vector2 offset) {
    const float vertical = camera.orthographicSize;
    const float horizontal = vertical * camera.aspect();
    const float width = static_cast<float>(std::max(1, camera.pixelWidth()));
    const float height = static_cast<float>(std::max(1, camera.pixelHeight()));
    const float ox = offset.x * horizontal / (0.5f * width);
    const float oy = offset.y * vertical / (0.5f * height);
    return Matrix4x4::Ortho(ox - horizontal, ox + horizontal, oy - vertical, oy + vertical, camera.nearClipPlane,
                            camera.farClipPlane);
}
