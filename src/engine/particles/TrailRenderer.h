#pragma once

#include <deque>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/particles/EffectRenderer.h"

/// A ribbon that faces the camera, along the way that its object has lately come. It draws once it has a material.
class TrailRenderer : public EffectRenderer {
public:
    static constexpr int MaxPositions = 16384;

    /// Scaled seconds that a point lasts.
    float time = 5.0f;
    /// How far the object must move for a new point.
    float minVertexDistance = 0.1f;
    bool emitting = true;
    float widthMultiplier = 1.0f;
    /// From the head at 0 to the tail at 1, as the texture's u runs; each may be absent.
    Ref<AnimationCurve> widthCurve;
    Ref<Gradient> colorGradient;

    PROPERTY int positionCount() const { return static_cast<int>(m_points.size()); }
    PROPERTY Bounds bounds() const override;

    /// In the world, oldest first.
    Vector3 GetPosition(int index) const;
    void Clear() { m_points.clear(); }

    /// Drops the points whose time is up and records the object's place.
    NATIVE_ONLY void Tick();

protected:
    void Build(const Camera& camera) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector3 position;
        double bornAt;
    };

    struct Section {
        Vector3 position;
        /// From 0 at the head to 1 at the tail.
        float along;
        float halfWidth;
    };

    /// Head first.
    std::vector<Section> Sections() const;

    std::deque<Point> m_points;
};
