#pragma once

#include "core/json/JToken.h"

namespace Morvane::Citadel {

/// A way from one surface to another: the link's own id, where it lies, and the link it leads to.
class SurfaceLinkData : public RefCounted {
public:
    std::optional<std::string> linkId;
    /// The floor and the building.
    std::optional<std::string> f_id;
    std::optional<std::string> b_id;
    std::optional<std::string> targetlinkId;

    Ref<JObject> ToJson() const;
    /// An absent key gives no text. After an error nothing has changed.
    void ReadFrom(const JObject& token);
};

/// The links between surfaces, by their ids, in the order they came. docs/formats/maps.md describes the file.
class SurfaceLinks : public RefCounted {
public:
    Map<std::string, Ref<SurfaceLinkData>> dicSurfaceLinkDatas;

    /// Replaces the link of the same id in its place, or appends it. A link without an id is an error.
    void UpdateLinkData(SurfaceLinkData& surfaceLinkData);
    bool ContainLinkData(const std::string& linkId) const;
    Ref<SurfaceLinkData> GetSurfaceLinkData(const std::string& linkId) const;

    virtual void WriteTo(JArray& array);
    /// Replaces the map. Two links of one id, or one without an id, are an error, after which nothing has changed.
    virtual void ReadFrom(const JToken& token);
    static Ref<SurfaceLinks> LoadFromText(std::string_view data);
    /// Indented.
    static std::string ToText(SurfaceLinks& surfaceLinks);
};

} // namespace Morvane::Citadel
