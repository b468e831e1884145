/*
 * Stores a trigger's position and rotation in a JSON object and reads them back.
 */
#include "host/homebase/grid/TriggerData.h"

#include "host/services/json/JsonValueExtension.h"

namespace Morvane::Citadel {

void TriggerData::WriteTo(JObject& token) const {
    token.Put("vec3Postion", JsonValueExtension::ToJson(vec3Postion));
    token.Put("vec3Euler", JsonValueExtension::ToJson(localEuler));
}

void TriggerData::ReadFrom(const JObject& token) {
    // Both vectors are read before either member changes, so an error in the second leaves the
    // record as it was.
    const Vector3 position = JsonValueExtension::AsVector3(token.Get("vec3Postion"));
    const Vector3 euler = JsonValueExtension::AsVector3(token.ContainsKey("localEuler") ? token.Get("localEuler")
                                                                                        : token.Get("vec3Euler"));
    vec3Postion = position;
    localEuler = euler;
}

} // namespace Morvane::Citadel
