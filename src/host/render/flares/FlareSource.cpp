/*
 * Decides on each update whether a light is seen from the camera and turns the answer into a
 * fading alpha. UpdateSource puts the light at the far-plane distance along its direction, tests
 * that point against the viewport and a ray against the layer mask, then steps the fade in or out.
 * IsHitLast carries the last answer over, so that a change of direction can be told from a fade
 * already running and m_FadeTime set anew. The size and curve functions fall back to fixed values
 * where nothing usable is authored.
 */
#include "host/render/flares/FlareSource.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

float Flare::DistanceAspect() const {
    // A Distance of 5 gives 0.5 and 15 gives 1.5: the result is not clamped.
    return Distance / DistanceAmount;
}

Ref<FlareTexture> Flare::Texture() const {
    if (!Atlas || !Atlas->SubTextures || Index < 0 || Index >= Atlas->SubTextures.Count())
        return nullptr;
    return Atlas->SubTextures.items()[static_cast<size_t>(Index)];
}

Ref<Camera> FlareSource::MainCamera() const {
    return m_MainCamera;
}

void FlareSource::set_MainCamera(const Ref<Camera>& value) {
    m_MainCamera = value;
}

bool FlareSource::checkVisibleCamera() const {
    return _checkVisibleCamera;
}

void FlareSource::set_checkVisibleCamera(bool value) {
    _checkVisibleCamera = value;
}

int FlareSource::raycastMask() const {
    return _raycastMask;
}

void FlareSource::set_raycastMask(int value) {
    _raycastMask = value;
}

Vector3 FlareSource::ViewportPosition() const {
    return m_ViewportPosition;
}

float FlareSource::AlphaBase() const {
    return m_AlphaBase;
}

bool FlareSource::IsVisible() const {
    return m_IsVisible;
}

void FlareSource::set_IsVisible(bool value) {
    m_IsVisible = value;
}

Ref<Transform> FlareSource::cachedTransform() const {
    return _cachedTransform;
}

float FlareSource::FadeFraction() const {
    // A duration of 0 (its unauthored value) with a frame of 0 would be 0 / 0, and the alpha would stay NaN.
    return FadeDuration > 0.0f ? m_FadeTime / FadeDuration : 1.0f;
}

void FlareSource::UpdateSource(float deltaTime) {
    // Without a camera or a light transform the source counts as hidden, so a flare on show fades
    // out.
    bool hidden = true;
    const Ref<Camera> camera = m_MainCamera;
    if (camera && m_LightTransform) {
        const Vector3 direction = m_LightTransform->TransformDirection({0.0f, 0.0f, -1.0f});
        const Vector3 origin = camera->transform().position();
        const float far = camera->farClipPlane;
        const Vector3 point = origin + direction * far;
        m_ViewportPosition = camera->WorldToViewportPoint(point);
        // With the viewport check off, a light outside the screen still counts as seen; a mask of
        // 0 casts no ray.
        hidden = _checkVisibleCamera && !IsVisableInCamera(point);
        if (!hidden && _raycastMask != 0) {
            RaycastHit hit;
            hidden = Physics::Raycast(origin, direction, hit, far, _raycastMask);
        }
    }
    if (hidden) {
        // With a FadeDuration of 2 and a linear fade, an alpha of 0.75 gives a time of 0.5; a step
        // of 0.5 then makes the fraction 0.5 and the alpha 0.5.
        if (m_IsVisible) {
            // A fade-out that begins at a partial alpha goes on from there.
            if (!IsHitLast)
                m_FadeTime = (1.0f - m_AlphaBase) * FadeDuration;
            m_FadeTime += deltaTime;
            m_AlphaBase = 1.0f - Mathf::Clamp01(GetFadeCurveValue(FadeFraction()));
            // The negated test is also true for NaN, which therefore ends the fade too.
            if (!(m_AlphaBase > 0.0f)) {
                set_IsVisible(false);
                m_AlphaBase = 0.0f;
                m_FadeTime = 0.0f;
            }
        }
        IsHitLast = true;
        return;
    }
    // Fading in counts from alpha 0: an alpha of 0.25 in a fade of 2 seconds goes on from 0.5
    // seconds.
    if (IsHitLast)
        m_FadeTime = m_AlphaBase * FadeDuration;
    if (m_AlphaBase < 1.0f) {
        m_FadeTime += deltaTime;
        m_AlphaBase = Mathf::Clamp01(GetFadeCurveValue(FadeFraction()));
        // At full alpha the time is dropped, and later updates skip this block until the light has
        // been hidden.
        if (m_AlphaBase >= 1.0f) {
            m_AlphaBase = 1.0f;
            m_FadeTime = 0.0f;
        }
    }
    set_IsVisible(true);
    IsHitLast = false;
}

bool FlareSource::IsVisableInCamera(Vector3 pos) {
    if (!m_MainCamera)
        return false;
    const Vector3 v = m_MainCamera->WorldToViewportPoint(pos);
    // The borders count as inside: x and y from 0 to 1, depth from 0 to the far plane.
    return !(v.z < 0.0f || v.x > 1.0f || v.y < 0.0f || v.x < 0.0f || v.z > m_MainCamera->farClipPlane || v.y > 1.0f);
}

Vector2 FlareSource::GetFlareSize(const Ref<Flare>& flare) {
    if (!flare)
        return Vector2::zero;
    const Ref<FlareTexture> texture = flare->Texture();
    if (!texture)
        return Vector2::zero;
    const float perUnit =
        flare->OverridePixelPerUnit && flare->PixelPerUnit > 0.0f ? flare->PixelPerUnit : PixelPerUnit;
    // A source authored with no pixels to a unit would give endless quads.
    if (!(perUnit > 0.0f))
        return Vector2::zero;
    // A texture of 200 by 100 pixels at 100 to a unit gives 2 by 1.
    return texture->PixelSize() / perUnit;
}

float FlareSource::GetScaleCurveValue(float fac) {
    return ScaleCurve ? ScaleCurve->Evaluate(fac) : 1.0f;
}

float FlareSource::GetAlphaCurveValue(float fac) {
    return AlphaCurve ? AlphaCurve->Evaluate(fac) : 0.0f;
}

float FlareSource::GetFadeCurveValue(float fac) {
    return FadeCurve ? FadeCurve->Evaluate(fac) : fac;
}

void FlareSource::SetRaycastLayerMask(int mask) {
    _raycastMask = mask;
}

void FlareSource::Awake() {
    _cachedTransform = &transform();
}

void FlareSource::Start() {
    // Taken as hidden before, a light seen in its first update starts its fade at time 0.
    IsHitLast = true;
    set_IsVisible(false);
}

void FlareSource::OnEnable() {
    _cachedTransform = &transform();
    if (!m_MainCamera)
        m_MainCamera = Camera::main();
}
