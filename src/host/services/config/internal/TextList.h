#pragma once

#include "core/Collections.h"

namespace config {

/// Reads a field that holds a JSON array of texts or one JSON text. Anything else is taken as it stands, with
/// `warning` in the log. Absent when there is no first entry or it is empty.
Array<std::string> ParseTextList(const std::string& field, const std::string& warning);

} // namespace config
