#include <cstdlib>

#include "core/Error.h"
#include "host/worldmap/fog/MapWarFog.h"

/// A fog that loads must save and load again to the same cells, compressed or not; one that does not load leaves
/// an existing fog as it was.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using EditableMap::MapWarFog;
    const ByteView input(data, size);
    const Ref<MapWarFog> fog = MapWarFog::LoadFrom(input, 16, 12, 1);
    if (fog) {
        for (const bool compress : {true, false}) {
            const std::optional<Bytes> saved = MapWarFog::ToBytes(*fog, compress);
            const Ref<MapWarFog> again = saved ? MapWarFog::LoadFrom(*saved, 16, 12, 1) : nullptr;
            if (!again || again->data != fog->data || again->version() != fog->version())
                std::abort();
        }
    }
    auto existing = New<MapWarFog>(16, 12, 1);
    existing->SetFlag(3, 4, 200);
    const Bytes before = existing->data;
    try {
        if (!existing->ReadFrom(*JObject::FromBson(input)) && existing->data != before)
            std::abort();
    } catch (const Error&) {
        if (existing->data != before)
            std::abort();
    }
    return 0;
}
