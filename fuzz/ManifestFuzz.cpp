/*
 * Loads the input as a manifest, writes it out, loads that into a second manifest and aborts if
 * the two differ.
 */
#include <cstdlib>

#include "host/resources/manifest/ManifestTool.h"

/// A manifest that reads whole must read back the same after it is written.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto manifest = New<ManifestTool::QxManifest>();
    if (!manifest->LoadFromBytes(ByteView(data, size), true))
        return 0;
    const auto again = New<ManifestTool::QxManifest>();
    if (!again->LoadFromBytes(manifest->ToByte(), true) || again->resMap.Count() != manifest->resMap.Count() ||
        again->head->Version != manifest->head->Version)
        std::abort();
    // The counts are already known to be equal, so finding each of these entries in the second
    // manifest also shows that it has no others.
    for (const auto& [url, entry] : manifest->resMap) {
        const Ref<ManifestTool::ResInfo> read = again->GetResInfo(url);
        if (!read || read->MD5 != entry->MD5 || read->Size != entry->Size || read->Step != entry->Step)
            std::abort();
    }
    return 0;
}
