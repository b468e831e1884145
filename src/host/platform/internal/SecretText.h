#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The text for a log line, with the value of every member named "app_key", or whose name holds "password" or
/// "token" in any case, replaced by "***". It looks at any depth, also inside string values that hold JSON text,
/// and copes with text that is not JSON at all.
std::string HideSecrets(std::string_view text);

} // namespace platform
