#include <cstdlib>

#include "core/Error.h"
#include "host/homebase/grid/CitadelData.h"
#include "host/homebase/templates/LayobjectData.h"
#include "host/worldmap/document/MapRoot.h"

namespace {

/// A document that loads must save and load again to the same bytes.
template <class Load, class Save>
void RoundTrip(ByteView input, Load load, Save save) {
    Bytes saved;
    try {
        saved = save(*load(input));
    } catch (const Error&) {
        return;
    }
    if (save(*load(saved)) != saved)
        std::abort();
}

} // namespace

/// The first byte chooses the loader: an exploration map, a home-base surface, or an object template as BSON or
/// as text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const ByteView input(data + 1, size - 1);
    using namespace Morvane::Citadel;
    switch (data[0] % 4) {
    case 0:
        RoundTrip(
            input, [](ByteView bytes) { return EditableMap::MapRoot::LoadFrom(bytes, ""); },
            [](EditableMap::MapRoot& map) { return EditableMap::MapRoot::ToBytes(map, true); });
        break;
    case 1:
        RoundTrip(
            input, [](ByteView bytes) { return CitadelData::LoadFrom(bytes); },
            [](CitadelData& surface) { return CitadelData::ToBytes(surface); });
        break;
    case 2:
        RoundTrip(
            input, [](ByteView bytes) { return LayobjectData::LoadFrom(bytes, "fuzz"); },
            [](LayobjectData& data) { return LayobjectData::ToBytes(data); });
        break;
    default:
        RoundTrip(
            input,
            [](ByteView bytes) {
                return LayobjectData::LoadFromText(
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "fuzz");
            },
            [](LayobjectData& data) { return ::ToBytes(LayobjectData::ToText(data)); });
        break;
    }
    return 0;
}
