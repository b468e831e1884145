#include "core/HtmlColor.h"

#include <charconv>
#include <string>
#include <utility>

#include "core/Text.h"

namespace text {
namespace {

constexpr std::pair<std::string_view, uint32_t> NamedColors[] = {
    {"aqua", 0x00FFFF},      {"black", 0x000000},   {"blue", 0x0000FF},    {"brown", 0xA52A2A},  {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},  {"fuchsia", 0xFF00FF}, {"gray", 0x808080},    {"green", 0x008000},  {"grey", 0x808080},
    {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xFFA500},  {"purple", 0x800080},  {"red", 0xFF0000},    {"silver", 0xC0C0C0},
    {"teal", 0x008080},      {"white", 0xFFFFFF},   {"yellow", 0xFFFF00},
};

std::optional<uint32_t> ParseDigits(std::string_view digits) {
    std::string full;
    for (const char digit : digits)
        full.append(digits.size() <= 4 ? 2 : 1, digit);
    if (full.size() == 6)
        full += "FF";
    uint32_t rgba = 0;
    const char* const end = full.data() + full.size();
    if (full.size() != 8 || std::from_chars(full.data(), end, rgba, 16).ptr != end)
        return std::nullopt;
    return rgba;
}

} // namespace

std::optional<uint32_t> TryParseHtmlColor(std::string_view html) {
    if (html.starts_with('#'))
        return ParseDigits(html.substr(1));
    for (const auto& [name, rgb] : NamedColors) {
        if (EqualsIgnoreCase(html, name))
            return rgb << 8 | 0xFF;
    }
    return std::nullopt;
}

} // namespace text
