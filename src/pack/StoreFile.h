#pragma once

#include <algorithm>
#include <map>

#include "pack/Content.h"

namespace pack {

/// A file of the bundle store or of the data-file store.
struct StoreFile {
    Bytes bytes;
    /// Absent for the store's default, which is a required file.
    std::optional<int> step;
    bool inPackage = false;

    /// A file that is made of several is needed as early as the first of them, and wherever any of them is.
    void Include(const Treatment& member, bool isFirst) {
        step = isFirst ? member.step : std::min(step, member.step);
        inPackage |= member.inPackage.value_or(false);
    }
};

/// By the path below the store's root.
using StoreFiles = std::map<std::string, StoreFile>;

} // namespace pack
