#include <cstdlib>

#include "core/Error.h"
#include "engine/io/Gzip.h"

/// Damaged data is a `FormatError`; what inflates compresses and inflates back to itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes plain;
    try {
        plain = gzip::Decompress(ByteView(data, size));
    } catch (const FormatError&) {
        return 0;
    }
    if (gzip::Decompress(gzip::Compress(plain)) != plain)
        std::abort();
    return 0;
}
