#pragma once

#include "pack/Options.h"

namespace pack {

/// Writes the package and the server folder. When the content has mistakes it throws them and writes neither.
void Pack(const Options& options);

} // namespace pack
