#include <cstdlib>

#include "core/Error.h"
#include "host/terrain/DetailLayers.h"

/// Detail layers that load save and load again to the same bytes, compressed or not, and every layer reads back as
/// a grid; layers that do not load leave existing ones as they were.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteView input(data, size);
    try {
        const Ref<DetailLayers> read = DetailLayers::LoadFrom(input);
        for (int layer = 0; layer < read->values.Count(); ++layer)
            read->GetDetailLayer(layer);
        for (const bool compress : {false, true}) {
            const Ref<DetailLayers> again = DetailLayers::LoadFrom(DetailLayers::ToBytes(*read, compress, 1));
            if (again->resolution != read->resolution || again->values.items() != read->values.items())
                std::abort();
        }
    } catch (const Error&) {
    }
    static const Ref<DetailLayers> existing = New<DetailLayers>();
    existing->resolution = 2;
    existing->values.items() = {Bytes{1, 2, 3, 4}};
    try {
        existing->ReadFrom(*JObject::FromBson(input));
    } catch (const Error&) {
        if (existing->resolution != 2 || existing->values.Count() != 1 || existing->values[0] != Bytes{1, 2, 3, 4})
            std::abort();
    }
    return 0;
}
