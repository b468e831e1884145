#pragma once

#include <map>
#include <string>

#include "core/Bytes.h"

namespace archive {

/// Content by entry name.
using Entries = std::map<std::string, Bytes>;

/// A zip archive of the entries in the order of their names. The same entries always give the same bytes.
Bytes WriteZip(const Entries& entries);

} // namespace archive
