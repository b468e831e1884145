#pragma once

#include "core/json/JToken.h"
#include "engine/math/Vector3.h"

namespace Morvane::Citadel {

/// Where a trigger stands and how it is turned.
class TriggerData : public RefCounted {
public:
    Vector3 vec3Postion;
    /// Euler angles, in degrees.
    Vector3 localEuler;

    /// The rotation goes under "vec3Euler".
    void WriteTo(JObject& token) const;
    /// Reads the rotation from "localEuler", or from "vec3Euler" when that is absent. A key that is no array gives
    /// zero.
    void ReadFrom(const JObject& token);
};

} // namespace Morvane::Citadel
