#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace text {

/// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic colour name, in any case, as 0xRRGGBBAA.
std::optional<uint32_t> TryParseHtmlColor(std::string_view html);

} // namespace text
