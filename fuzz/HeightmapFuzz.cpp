#include <cstdlib>
#include <cstring>

#include "core/Error.h"
#include "host/terrain/Heightmap.h"

namespace {

/// NaNs compare by their bits.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

} // namespace

/// A heightmap that loads saves and loads again to the same samples in every form; one that does not load leaves an
/// existing heightmap as it was.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteView input(data, size);
    try {
        const Ref<Heightmap> read = Heightmap::LoadFrom(input);
        if (read->heights()) {
            for (const bool compress : {false, true}) {
                const Ref<Heightmap> again = Heightmap::LoadFrom(Heightmap::ToBytes(*read, false, compress, 1));
                if (again->resolution() != read->resolution() || !again->heights() ||
                    !SameBits(again->heights().items(), read->heights().items()))
                    std::abort();
            }
        }
    } catch (const Error&) {
    }
    static const Ref<Heightmap> existing = New<Heightmap>(2, Array2D<float>(2, 2), Vector3::one);
    const Array2D<float> before = existing->heights();
    try {
        existing->ReadFrom(*JObject::FromBson(input));
        // Put it back for the next input.
        existing->ReadFrom(
            *JObject::FromBson(Heightmap::ToBytes(*New<Heightmap>(2, before, Vector3::one), false, false, 0)));
    } catch (const Error&) {
        if (existing->heights() != before || existing->resolution() != 2)
            std::abort();
    }
    return 0;
}
