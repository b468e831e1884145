#pragma once

#include "pack/StoreFile.h"

namespace pack {

/// The bundles of the files under "Assets", the bundle of the asset index, and the manifest of them all.
StoreFiles BuildBundleStore(const Content& content);

} // namespace pack
