#pragma once

#include "engine/crypto/RsaKey.h"
#include "pack/StoreFile.h"

namespace pack {

/// Where the boot looks for the base patch, below the server's data-file store. No manifest lists it.
inline constexpr std::string_view kBasePatchUrl = "BaseHotfix/BaseHotfix.lua";

/// The files under "NetFiles" in their stored forms, and their index.
StoreFiles BuildDataStore(const Content& content, const RsaKey& key);

/// The stored form of "BaseHotfix.lua"; nothing when the content has none.
std::optional<Bytes> BuildBasePatch(const Content& content);

/// gzip inside the cipher frame.
Bytes Seal(ByteView plain);

} // namespace pack
