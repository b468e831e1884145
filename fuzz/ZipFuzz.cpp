#include "core/Error.h"
#include "engine/io/Stream.h"
#include "engine/io/ZipFile.h"

/// A damaged archive or entry is a `FormatError`; every listed entry can be looked up.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const auto stream = New<MemoryStream>(ByteView(data, size));
        const auto archive = New<ZipFile>(*stream);
        for (const std::string& name : archive->names()) {
            try {
                archive->Read(name, true);
            } catch (const FormatError&) {
                // A damaged entry.
            }
        }
    } catch (const FormatError&) {
        // A damaged archive.
    }
    return 0;
}
