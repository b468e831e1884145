#pragma once

#include "engine/scene/Behaviour.h"

class DepthOfField;
class Volume;

/// Copies six depth-of-field values into the depth-of-field settings of the volume on its object each frame, so
/// that an animation of these fields drives the volume. Each value keeps the range of the setting it goes to.
class CameraVolumeAnimation : public Behaviour {
public:
    /// Metres.
    float focusDistance = 0.0f;
    /// Millimetres.
    float focalLength = 50.0f;
    /// An f-number.
    float aperture = 5.6f;
    int bladeCount = 5;
    float bladeCurvature = 0.0f;
    /// Degrees.
    float bladeRotation = 0.0f;

    PROPERTY Ref<Volume> target() const;
    PROPERTY Ref<DepthOfField> depthOfField() const;

    /// The copy; without a depth-of-field setting it does nothing.
    void Update() override;

protected:
    void Awake() override;

private:
    Ref<Volume> m_target;
    Ref<DepthOfField> m_depthOfField;
};
