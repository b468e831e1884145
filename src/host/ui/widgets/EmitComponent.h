/*
 * Declares the flying label with its settings and callbacks. Most settings are read when a
 * DoActive method starts a run, so they should be set before that call; camera, layoutParent and
 * offset3DPosition are read again at each update.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/Tweener.h"

class Camera;
class Transform;

/// A number or an icon that flies out from a scene object and fades.
class EmitComponent : public Toolkit::Panel {
public:
    READONLY Ref<Toolkit::Loader> symbolLoader;
    READONLY Ref<Toolkit::TextField> numberText;
    // Set by the DoActive methods and cleared when the run completes or is cancelled.
    READONLY Ref<Transform> owner;
    // A random distance and a random angle in degrees are drawn from these ranges for the flight;
    // 0 degrees points right and 90 up.
    float radiusMin = 0.0f;
    float radiusMax = 100.0f;
    float angleMin = 0.0f;
    float angleMax = 360.0f;
    // Added in world space, before the projection to the screen.
    Vector3 offset3DPosition;
    // Must be set for the component to be placed: UpdatePosition returns early without it.
    Ref<Camera> camera;
    // The panel whose local coordinates are used for placing; null means the root.
    Ref<Toolkit::Panel> layoutParent;
    Action onCompleteCallback;
    Action onCancelCallback;
    Action onCustomTween;
    std::string textFont;
    float fadeDuration = 0.5f;
    // With these defaults the fade ends at 0.5 + 0.5 = 1.0, together with the move.
    float fadeDelay = 0.5f;
    float moveDuration = 1.0f;
    float moveDelay = 0.0f;
    Toolkit::EaseType moveEase = Toolkit::EaseType::QuadOut;
    Toolkit::EaseType fadeEase = Toolkit::EaseType::QuadOut;
    std::string symbolUrl;
    float symbolSpacing = 2.0f;
    bool snapping = false;
    READONLY Ref<Toolkit::Tweener> moveTweener;
    READONLY Ref<Toolkit::Tweener> fadeTweener;

    EmitComponent();

    PROPERTY bool ignoreTimescale() const;
    PROPERTY void set_ignoreTimescale(bool value);

    void DoActiveSingleSymbol(Transform& target);
    void DoActiveString(Transform& target, const std::string& text, int fontSize);
    void DoActiveNumber(Transform& target, int64_t baseNumber, int64_t additionNumber, int fontSize);
    void SetTextColor(Color color);
    void SetTextColor(float r, float g, float b, float a);
    void UpdatePosition(Vector2 offset);
    void UpdateTextPos(Vector2 offset);
    void Cancel();
    ALLOW_DESTROYED void Dispose() override;

protected:
    void OnUpdate() override;

private:
    void Layout();
    void StartTweens();
    void OnMoveComplete();
    void OnFadeComplete();
    float Snap(float value) const;

    bool m_ignoreTimescale = false;
};
