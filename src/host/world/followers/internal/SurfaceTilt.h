#pragma once

#include "engine/scene/Transform.h"

namespace followers {

/// What one tilt step found, which the followers keep for scripts and debugging.
struct TiltProbe {
    Vector3 forwardV3;
    Vector3 rightV3;
    Vector3 forwardPos;
    Vector3 backPos;
    Vector3 leftPos;
    Vector3 rightPos;
    float fbAngleX = 0.0f;
    float lrAngleZ = 0.0f;
    Vector3 curAngles;
    /// The position written.
    Vector3 position;
};

/// The settings of a tilt step: the height offset, the probe radius, and the distances over which the height and the
/// tilt close their gaps.
struct TiltSettings {
    float offset = 0.0f;
    float radius = 0.8f;
    float heightThreshold = 1.0f;
    float tiltThreshold = 5.0f;
};

inline float WrapAngle(float degrees) {
    if (degrees < -180.0f)
        return degrees + 360.0f;
    if (degrees > 180.0f)
        return degrees - 360.0f;
    return degrees;
}

/// Eases `moved` to the surface height under it, then leans `tilted` along the surface around the new position, by
/// probes in front, behind and to either side of `moved`'s flat forward axis. The height closes by the share of a
/// gap that `heightThreshold` is of it, the tilt by the share that `tiltThreshold` is. The local yaw becomes 0.
/// `height(Vector3)` is the surface height under a point, `surface(Vector3)` the surface point under it.
template <class Height, class Surface>
void TiltStep(Transform& moved, Transform& tilted, const TiltSettings& settings, Height height, Surface surface,
              TiltProbe& probe) {
    const Vector3 start = moved.position();
    const float target = height(start) + settings.offset;
    const float gap = std::fabs(start.y - target);
    const float heightShare = Mathf::Clamp01(gap / settings.heightThreshold);
    const Vector3 written(start.x, start.y + (target - start.y) * heightShare, start.z);
    moved.set_position(written);
    probe.position = written;

    Vector3 forward = moved.forward();
    forward.y = 0.0f;
    probe.forwardV3 = forward.normalized();
    // Left-handed: this points to the left of the forward axis, and the probes keep their names all the same.
    probe.rightV3 = Vector3::Cross(probe.forwardV3, Vector3::up);
    probe.forwardPos = surface(written + probe.forwardV3 * settings.radius);
    probe.backPos = surface(written - probe.forwardV3 * settings.radius);
    probe.leftPos = surface(written - probe.rightV3 * settings.radius);
    probe.rightPos = surface(written + probe.rightV3 * settings.radius);

    probe.fbAngleX = Vector3::Angle(probe.forwardPos - probe.backPos, probe.forwardV3);
    if (probe.backPos.y < probe.forwardPos.y)
        probe.fbAngleX = -probe.fbAngleX;
    probe.lrAngleZ = Vector3::Angle(probe.rightPos - probe.leftPos, probe.rightV3);
    if (probe.leftPos.y < probe.rightPos.y)
        probe.lrAngleZ = -probe.lrAngleZ;

    const float tiltShare = Mathf::Clamp01(gap / settings.tiltThreshold);
    const Vector3 angles = tilted.localEulerAngles();
    const float x = WrapAngle(angles.x);
    const float z = WrapAngle(angles.z);
    probe.curAngles = Vector3(x + (probe.fbAngleX - x) * tiltShare, 0.0f, z + (probe.lrAngleZ - z) * tiltShare);
    tilted.set_localEulerAngles(probe.curAngles);
}

} // namespace followers
