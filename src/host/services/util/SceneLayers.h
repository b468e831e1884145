#pragma once

#include <string_view>

/// The layers that the system's own objects are put on by name.
namespace scenelayers {

/// The number of the layer of that name, or -1 with one warning a name when the setting `layers` does not declare
/// it: objects meant for it then stay on their own layer.
int Required(std::string_view name);

} // namespace scenelayers
