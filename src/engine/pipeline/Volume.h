#pragma once

#include "core/Collections.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/DataAsset.h"

/// One group of settings in a volume's profile, which the post-effect chain reads.
class VolumeComponent : public DataAsset {
public:
    /// Whether the chain takes these settings.
    bool active = true;
};

/// The settings of depth of field. Each value keeps to its range: a value outside it is taken to the nearest end, and
/// NaN changes nothing.
class DepthOfField final : public VolumeComponent {
public:
    /// Metres, at least 0.1.
    SERIALIZED PROPERTY float focusDistance() const { return m_focusDistance; }
    PROPERTY void set_focusDistance(float value);
    /// Millimetres, 1 to 300.
    SERIALIZED PROPERTY float focalLength() const { return m_focalLength; }
    PROPERTY void set_focalLength(float value);
    /// An f-number, 1 to 32.
    SERIALIZED PROPERTY float aperture() const { return m_aperture; }
    PROPERTY void set_aperture(float value);
    /// 3 to 9.
    SERIALIZED PROPERTY int bladeCount() const { return m_bladeCount; }
    PROPERTY void set_bladeCount(int value);
    /// 0 for a polygon to 1 for a circle.
    SERIALIZED PROPERTY float bladeCurvature() const { return m_bladeCurvature; }
    PROPERTY void set_bladeCurvature(float value);
    /// Degrees, -180 to 180.
    SERIALIZED PROPERTY float bladeRotation() const { return m_bladeRotation; }
    PROPERTY void set_bladeRotation(float value);

private:
    float m_focusDistance = 10.0f;
    float m_focalLength = 50.0f;
    float m_aperture = 5.6f;
    int m_bladeCount = 5;
    float m_bladeCurvature = 1.0f;
    float m_bladeRotation = 0.0f;
};

/// The groups of settings that a volume applies.
class VolumeProfile final : public DataAsset {
public:
    List<Ref<VolumeComponent>> components;

    /// The first group of that type, or absent.
    Ref<VolumeComponent> Get(Type type) const;
    /// Adds a new group of that type, a kind of `VolumeComponent`, and gives it.
    Ref<VolumeComponent> Add(Type type);
};

/// Settings for the post-effect chain of the cameras that it covers: all of them while `isGlobal`.
class Volume final : public Behaviour {
public:
    bool isGlobal = true;
    /// 0 to 1.
    float weight = 1.0f;
    /// The higher one wins where volumes overlap.
    float priority = 0.0f;
    Ref<VolumeProfile> profile;

    /// The enabled volumes, in the order of their enabling.
    NATIVE_ONLY static const std::vector<Volume*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
