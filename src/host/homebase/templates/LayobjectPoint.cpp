/*
 * Converts one template cell between its members and a JSON object, and groups its twelve floats
 * into vectors. Saving and loading both walk one table of keys and member pointers, so the two
 * directions agree on the float names. The coordinates, the value and the trigger id are handled
 * by hand in each direction and must be kept in step.
 */
#include "host/homebase/templates/LayobjectPoint.h"

#include <array>

#include "host/services/json/JsonValueExtension.h"

namespace Morvane::Citadel {
namespace {

using Json = JsonValueExtension;

// A float added here is both written and read; changing a key means that objects stored under the
// old one no longer supply that float.
constexpr std::pair<const char*, float LayobjectPoint::*> kStoredFloats[] = {
    {"offsetx", &LayobjectPoint::offsetx},       {"offsety", &LayobjectPoint::offsety},
    {"offsetz", &LayobjectPoint::offsetz},       {"eulerx", &LayobjectPoint::eulerx},
    {"eulery", &LayobjectPoint::eulery},         {"eulerz", &LayobjectPoint::eulerz},
    {"npcOffsetx", &LayobjectPoint::npcOffsetx}, {"npcOffsety", &LayobjectPoint::npcOffsety},
    {"npcOffsetz", &LayobjectPoint::npcOffsetz}, {"npcEulerx", &LayobjectPoint::npcEulerx},
    {"npcEulery", &LayobjectPoint::npcEulery},   {"npcEulerz", &LayobjectPoint::npcEulerz},
};

} // namespace

LayobjectPoint::LayobjectPoint(int x, int y, uint8_t areaId, const std::optional<std::string>& triggerId) {
    pointx = x;
    pointy = y;
    Pvalue = areaId;
    TriggerId = triggerId;
}

// Built afresh from three floats, so changing the returned vector leaves the point as it was until
// SetOffset is called.
Vector3 LayobjectPoint::GetOffset() const {
    return {offsetx, offsety, offsetz};
}

void LayobjectPoint::SetOffset(Vector3 value) {
    offsetx = value.x;
    offsety = value.y;
    offsetz = value.z;
}

Vector3 LayobjectPoint::GetEuler() const {
    return {eulerx, eulery, eulerz};
}

void LayobjectPoint::SetEuler(Vector3 value) {
    eulerx = value.x;
    eulery = value.y;
    eulerz = value.z;
}

Vector3 LayobjectPoint::GetNpcOffset() const {
    return {npcOffsetx, npcOffsety, npcOffsetz};
}

void LayobjectPoint::SetNpcOffset(Vector3 value) {
    npcOffsetx = value.x;
    npcOffsety = value.y;
    npcOffsetz = value.z;
}

Vector3 LayobjectPoint::GetNpcEuler() const {
    return {npcEulerx, npcEulery, npcEulerz};
}

void LayobjectPoint::SetNpcEuler(Vector3 value) {
    npcEulerx = value.x;
    npcEulery = value.y;
    npcEulerz = value.z;
}

// An empty trigger id counts as none: value 0 with "" gives false, value 3 without a trigger gives
// true. Offsets and angles play no part.
bool LayobjectPoint::CheckVaild() const {
    return Pvalue != 0 || (TriggerId && !TriggerId->empty());
}

Ref<JObject> LayobjectPoint::ToJson() const {
    auto members = New<JObject>();
    members->Set("pointx", pointx);
    members->Set("pointy", pointy);
    members->Set("pValue", Pvalue);
    members->Set("triggerId", TriggerId);
    for (const auto& [key, field] : kStoredFloats)
        members->Set(key, this->*field);
    return members;
}

void LayobjectPoint::ReadJson(const JObject& token) {
    const int x = Json::AsInt(token.Get("pointx"));
    const int y = Json::AsInt(token.Get("pointy"));
    const uint8_t value = Json::AsByte(token.Get("pValue"));
    const std::optional<std::string> trigger = Json::AsString(token.Get("triggerId"), "");
    // Sized from the table, so floats[3] belongs to its fourth entry, eulerx.
    std::array<float, std::size(kStoredFloats)> floats{};
    for (size_t index = 0; index < floats.size(); ++index)
        floats[index] = Json::AsFloat(token.Get(kStoredFloats[index].first));

    // Members are first written here, after the last conversion, so one that throws cannot leave
    // the point half loaded.
    pointx = x;
    pointy = y;
    Pvalue = value;
    TriggerId = trigger;
    for (size_t index = 0; index < floats.size(); ++index)
        this->*kStoredFloats[index].second = floats[index];
}

} // namespace Morvane::Citadel
