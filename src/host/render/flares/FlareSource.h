#pragma once

#include "engine/graphics/Camera.h"
#include "engine/math/AnimationCurve.h"
#include "host/render/flares/FlareAtlas.h"

/// One element of a lens flare: a sub-texture of an atlas laid on the line from the light through the flare's
/// centre, with its own size range, colour, rotation and place along the line.
class SERIALIZABLE Flare : public RefCounted {
public:
    static constexpr float DistanceAmount = 10.0f;

    std::string Comment;
    /// An inactive element is not drawn, and keeps its place (and depth) in the list.
    bool IsActive = true;
    Ref<FlareAtlas> Atlas;
    int Index = 0;
    /// The size factor where the scale curve gives 0 (x) and where it gives 1 (y).
    Vector2 ScaleRange;
    /// Its alpha multiplies the element's.
    Color Color = ::Color(0.0f, 0.0f, 0.0f, 0.0f);
    /// Degrees about the view axis.
    float Rotation = 0.0f;
    /// Also turns with the light's angle round the screen centre.
    bool RotateWith = false;
    bool OverridePixelPerUnit = false;
    float PixelPerUnit = 0.0f;
    /// Where along the line, in tenths of the source's spread.
    float Distance = 0.0f;

    PROPERTY float DistanceAspect() const;
    /// Entry `Index` of the atlas, or none.
    PROPERTY Ref<FlareTexture> Texture() const;
};

/// A light that shows a lens flare: its transform's backward axis points at the light. It decides whether the light
/// is seen from the camera (by the viewport and by a ray against chosen layers) and fades its flare in and out along
/// `FadeCurve`. A `FlareBatch` that lists it draws it.
class FlareSource : public Behaviour {
public:
    Ref<Transform> m_LightTransform;
    /// Pixels of the atlas to a unit of flare space.
    float PixelPerUnit = 100.0f;
    /// Over the fade's share of time, 0 to 1; without a curve the fade is linear.
    Ref<AnimationCurve> FadeCurve;
    /// Seconds of a whole fade; 0 or less fades at once.
    float FadeDuration = 0.0f;
    /// Over the spread factor: the share of each element's size range (1 without a curve).
    Ref<AnimationCurve> ScaleCurve;
    /// Over the spread factor: how much alpha is taken away (none without a curve).
    Ref<AnimationCurve> AlphaCurve;
    float SpreadAmount = 5.0f;
    /// The distance from `Center` at which the spread factor reaches 1; 0 keeps it at 1.
    float SpreadMaximum = 5.0f;
    Vector2 Center;
    std::string Comment;
    List<Ref<Flare>> Flares;
    /// The light was hidden in the last update.
    bool IsHitLast = true;

    PROPERTY Ref<Camera> MainCamera() const;
    PROPERTY void set_MainCamera(const Ref<Camera>& value);
    PROPERTY bool checkVisibleCamera() const;
    PROPERTY void set_checkVisibleCamera(bool value);
    PROPERTY int raycastMask() const;
    PROPERTY void set_raycastMask(int value);
    PROPERTY Vector3 ViewportPosition() const;
    PROPERTY float AlphaBase() const;
    PROPERTY bool IsVisible() const;
    PROPERTY Ref<Transform> cachedTransform() const;

    /// Tests the light and steps the fade by `deltaTime` seconds.
    void UpdateSource(float deltaTime);
    bool IsVisableInCamera(Vector3 pos);
    /// In flare-space units.
    Vector2 GetFlareSize(const Ref<Flare>& flare);
    float GetScaleCurveValue(float fac);
    float GetAlphaCurveValue(float fac);
    float GetFadeCurveValue(float fac);
    void SetRaycastLayerMask(int mask);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    PROPERTY void set_IsVisible(bool value);
    /// The fade's share of its duration; 1 when the duration is 0 or less.
    float FadeFraction() const;

    SERIALIZED Ref<Camera> m_MainCamera;
    SERIALIZED bool _checkVisibleCamera = false;
    SERIALIZED int _raycastMask = 0;
    Vector3 m_ViewportPosition;
    float m_AlphaBase = 0.0f;
    float m_FadeTime = 0.0f;
    bool m_IsVisible = false;
    Ref<Transform> _cachedTransform;
};
