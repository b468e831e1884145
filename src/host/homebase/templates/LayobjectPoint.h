#pragma once

#include "core/json/JToken.h"
#include "engine/math/Vector3.h"

namespace Morvane::Citadel {

/// One cell of an object template. The offsets and angles, for the cell and for a character that uses it, are there
/// for scripts.
class LayobjectPoint : public RefCounted {
public:
    LayobjectPoint(int x, int y, uint8_t areaId, const std::optional<std::string>& triggerId);

    /// What placing the object writes into the surface's cell.
    uint8_t Pvalue = 0;
    std::optional<std::string> TriggerId;
    float offsetx = 0.0f;
    float offsety = 0.0f;
    float offsetz = 0.0f;
    float eulerx = 0.0f;
    float eulery = 0.0f;
    float eulerz = 0.0f;
    int pointx = 0;
    int pointy = 0;
    float npcOffsetx = 0.0f;
    float npcOffsety = 0.0f;
    float npcOffsetz = 0.0f;
    float npcEulerx = 0.0f;
    float npcEulery = 0.0f;
    float npcEulerz = 0.0f;

    Vector3 GetOffset() const;
    void SetOffset(Vector3 value);
    Vector3 GetEuler() const;
    void SetEuler(Vector3 value);
    Vector3 GetNpcOffset() const;
    void SetNpcOffset(Vector3 value);
    Vector3 GetNpcEuler() const;
    void SetNpcEuler(Vector3 value);

    /// Whether it is worth storing: it has a trigger id or a value.
    bool CheckVaild() const;
    Ref<JObject> ToJson() const;
    /// After an error nothing has changed.
    void ReadJson(const JObject& token);
};

} // namespace Morvane::Citadel
