#pragma once

#include <array>

#include "engine/animation/AnimationClip.h"

namespace animation {

/// What a curve's type and property stand for.
struct Property {
    enum class Kind { Position, Rotation, EulerAngles, Scale, Field, BlendShape };

    Kind kind = Kind::Field;
    /// Of a transform's value: 0 to 3 for x to w.
    size_t axis = 0;
    const TypeInfo* type = nullptr;
    const FieldInfo* field = nullptr;
    /// The number within the field, where that is a vector or colour.
    const FieldInfo* part = nullptr;
    /// The name of a skinned renderer's blend shape, found in its mesh as the curve applies.
    std::string shape;

    /// Throws `ArgumentError` for what cannot be animated.
    static Property Of(const ClipCurve& curve);
};

/// A clip's curves, tied to the components under one object. Curves of what is not there are left out.
class Pose {
public:
    Pose(const AnimationClip& clip, const SceneObject& root);

    void Apply(float time) const;

private:
    struct TransformTrack {
        Ref<Transform> target;
        Property::Kind kind;
        std::array<Ref<AnimationCurve>, 4> axes{};

        void Apply(float time) const;
    };

    struct FieldTrack {
        Ref<Component> target;
        Property property;
        Ref<AnimationCurve> curve;

        void Apply(float time) const;
    };

    TransformTrack& TrackOf(const Ref<Transform>& target, Property::Kind kind);

    std::vector<TransformTrack> m_transforms;
    std::vector<FieldTrack> m_fields;
};

} // namespace animation
