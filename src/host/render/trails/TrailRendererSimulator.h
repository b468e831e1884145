#pragma once

#include <vector>

#include "engine/particles/LineRenderer.h"

namespace Effects {

/// A time-limited trail of positions on the object's line renderer, newest first, on clocks of its own, so that a
/// trail keeps fading while the game is paused (the auto-scaled clock) or freezes with it (the scaled clock). An
/// object named "...@Key" with `isRelativeTarget` holds its points in the frame of its nearest ancestor whose name
/// ends with "Key". Needs a line renderer on its object, and adds one when it is missing.
class CALL_ORDER(300) TrailRendererSimulator : public Behaviour {
public:
    enum class TimeMode { AutoScaled = 0, Unscaled = 1, Scaled = 2 };

    /// While true no trail changes.
    static inline bool totalPaused = false;
    /// Whether trails without a relative parent hand the line renderer world points or points in their own space.
    static inline bool useWorldSpace = true;

    TimeMode timeMode = TimeMode::AutoScaled;
    /// Seconds that a point lives.
    float time = 5.0f;
    /// Metres the object must move before a new point is added.
    float minVertDistance = 0.1f;
    bool isRelativeTarget = false;

    PROPERTY Ref<LineRenderer> lineRenderer() const;
    PROPERTY Ref<Transform> cachedTransform() const;

    void Clear();
    /// Seconds on the clock of `timeMode`.
    float GetCurTime();
    /// Drops the points that have lived out their time and adds one where the object now is, when it moved (or
    /// always with `force`).
    void CheckTrail(bool force);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void CheckRelativeTarget();
    static void CheckTime();
    void ResetRelativeTarget();
    void Hand();

    static inline double curAutoScaledTime = 0.0;
    static inline double curUnscaledTime = 0.0;
    static inline double curScaledTime = 0.0;
    static inline int lastTimeCountFrame = -1;

    Ref<LineRenderer> _lineRenderer;
    Ref<Transform> _cachedTransform;
    std::vector<Vector3> _positions;
    std::vector<double> _times;
    TimeMode _lastTimeMode = TimeMode::AutoScaled;
    Ref<Transform> relativeParent;
    uint64_t m_seenVersion = 0;
    std::vector<Vector3> m_handed;
};

} // namespace Effects
