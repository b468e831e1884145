/*
 * Keeps surface links in a map keyed by link id and converts them to and from a JSON array.
 * LoadFromText parses the text and hands it to ReadFrom, which fills a new map and puts it in
 * place last; ToText goes the other way through WriteTo and each link's ToJson.
 */
#include "host/homebase/files/SurfaceLinks.h"

#include "core/Format.h"
#include "host/services/json/JsonValueExtension.h"

namespace Morvane::Citadel {
namespace {

using Json = JsonValueExtension;
using OptionalText = std::optional<std::string>;

// The id becomes the map key in UpdateLinkData and ReadFrom. Only an absent id is refused; an
// empty text passes.
const std::string& RequiredId(const SurfaceLinkData& link) {
    if (!link.linkId)
        throw ArgumentError("a surface link needs an id");
    return *link.linkId;
}

} // namespace

Ref<JObject> SurfaceLinkData::ToJson() const {
    auto token = New<JObject>();
    token->Set("linkId", linkId);
    token->Set("f_id", f_id);
    token->Set("b_id", b_id);
    token->Set("targetlinkId", targetlinkId);
    return token;
}

void SurfaceLinkData::ReadFrom(const JObject& token) {
    // The right side is converted in full before the tie assigns the first field, so a conversion
    // that throws leaves the link as it was.
    std::tie(linkId, f_id, b_id, targetlinkId) =
        std::tuple(Json::AsString(token.Get("linkId")), Json::AsString(token.Get("f_id")),
                   Json::AsString(token.Get("b_id")), Json::AsString(token.Get("targetlinkId")));
}

void SurfaceLinks::UpdateLinkData(SurfaceLinkData& surfaceLinkData) {
    // The map refers to the caller's own object, so changing its linkId afterwards leaves it under
    // the old key.
    dicSurfaceLinkDatas.Set(RequiredId(surfaceLinkData), &surfaceLinkData);
}

bool SurfaceLinks::ContainLinkData(const std::string& linkId) const {
    return dicSurfaceLinkDatas.ContainsKey(linkId);
}

Ref<SurfaceLinkData> SurfaceLinks::GetSurfaceLinkData(const std::string& linkId) const {
    return dicSurfaceLinkDatas.GetOr(linkId, nullptr);
}

void SurfaceLinks::WriteTo(JArray& array) {
    for (const auto& [id, link] : dicSurfaceLinkDatas) {
        if (!link)
            throw NullError(text::Format("the surface link \"{0}\" is absent", id));
        array.Append(link->ToJson());
    }
}

void SurfaceLinks::ReadFrom(const JToken& token) {
    Map<std::string, Ref<SurfaceLinkData>> links;
    // A token that is no array skips the loop, and the empty map then replaces the links without
    // an error.
    if (const Ref<JArray> array = token.AsArray()) {
        for (const Ref<JToken>& element : array->values()) {
            auto link = New<SurfaceLinkData>();
            link->ReadFrom(element->ToObject());
            if (!links.TryAdd(RequiredId(*link), link))
                throw FormatError(text::Format("the surface link \"{0}\" comes twice", *link->linkId));
        }
    }
    dicSurfaceLinkDatas = links;
}

Ref<SurfaceLinks> SurfaceLinks::LoadFromText(std::string_view data) {
    const Ref<JToken> parsed = JToken::Parse(data);
    auto record = New<SurfaceLinks>();
    record->ReadFrom(*parsed);
    return record;
}

std::string SurfaceLinks::ToText(SurfaceLinks& surfaceLinks) {
    auto array = New<JArray>();
    surfaceLinks.WriteTo(*array);
    return array->ToJson(JsonFormatting::Indented);
}

} // namespace Morvane::Citadel
