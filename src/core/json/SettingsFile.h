#pragma once

#include <string>

namespace settings {

/// Sets every member of the JSON object in the file as a setting. A missing file sets nothing; any other trouble
/// throws an `Error` of one line that names the file.
void LoadFile(const std::string& path);

} // namespace settings
