#include <algorithm>
#include <cstdlib>

#include "core/Error.h"
#include "host/net/internal/FrameReader.h"

/// Three bytes choose the layout and the size of the reads; the rest is the stream. Every frame must equal its
/// stretch of the stream.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    const int lengthIndex = data[0] % 8;
    const size_t readSize = data[2] + 1;
    net::FrameReader reader({lengthIndex + 4 + data[1] % 8, lengthIndex, 1 << 16});
    ByteView unread(data + 3, size - 3);
    const uint8_t* frameStart = unread.data();
    Bytes array;
    try {
        reader.Begin(array);
        while (!unread.empty()) {
            const size_t count = std::min({readSize, unread.size(), reader.Missing().size()});
            std::copy_n(unread.begin(), count, reader.Missing().begin());
            unread = unread.subspan(count);
            if (!reader.Advance(count))
                continue;
            if (!std::equal(frameStart, unread.data(), array.data(), array.data() + reader.count()))
                std::abort();
            frameStart = unread.data();
            reader.Begin(array);
        }
    } catch (const RangeError&) {
        // The client closes the connection.
    }
    return 0;
}
