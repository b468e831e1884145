#pragma once

#include <span>

#include "engine/math/Gradient.h"
#include "engine/particles/EffectRenderer.h"

/// A ribbon through its positions that faces the camera. Its width runs from `startWidth` to `endWidth` along the line,
/// times `widthMultiplier`. It draws once it has a material and two positions.
class LineRenderer : public EffectRenderer {
public:
    static constexpr int MaxPositions = 1 << 17;

    /// Metres.
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    /// sRGB, from the first position to the last. A gradient, when there is one, takes their place.
    Color startColor = Color::white;
    Color endColor = Color::white;
    Ref<Gradient> colorGradient;
    /// Whether the positions are in the world, or in the space of the line's object.
    bool useWorldSpace = true;
    bool loop = false;

    /// Growing keeps the positions there are and adds them at the origin; at most `MaxPositions`.
    PROPERTY int positionCount() const { return static_cast<int>(m_positions.size()); }
    PROPERTY void set_positionCount(int value);
    PROPERTY Bounds bounds() const override;

    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    /// Sets the count to that of `positions` and takes them all.
    void SetPositions(const std::vector<Vector3>& positions);
    /// As `SetPositions`, for native callers that hold the points already.
    NATIVE_ONLY void SetPositions(std::span<const Vector3> positions);
    /// All of them, a copy.
    std::vector<Vector3> GetPositions() const { return m_positions; }

protected:
    void Build(const Camera& camera) override;

private:
    Vector3 WorldPosition(size_t index) const;

    SERIALIZED std::vector<Vector3> m_positions;
};
