#include "core/Format.h"

#include <charconv>

#include "core/Number.h"
#include "core/Text.h"

namespace text {
namespace {

constexpr int kMaxWidth = 1'000'000;

[[noreturn]] void ThrowBadItem(std::string_view item) {
    throw FormatError("bad format item {" + std::string(item) + "}");
}

int ParseNumber(std::string_view digits, std::string_view item) {
    digits = Trim(digits);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        ThrowBadItem(item);
    return value;
}

std::string FormatValue(const Variant& value, std::string_view specifier) {
    if (specifier.empty() || !value.IsNumber())
        return value.ToString();
    if (value.kind() == Variant::Kind::Integer)
        return number::Format(value.ToInteger(), specifier);
    if (value.kind() == Variant::Kind::Float)
        return number::Format(value.As<float>(), specifier);
    return number::Format(value.ToDouble(), specifier);
}

void AppendItem(std::string& result, std::string_view item, std::span<const Variant> arguments) {
    const size_t colon = item.find(':');
    const std::string_view head = item.substr(0, colon);
    const size_t comma = head.find(',');
    const int index = ParseNumber(head.substr(0, comma), item);
    const int width = comma == std::string_view::npos ? 0 : ParseNumber(head.substr(comma + 1), item);
    if (index < 0 || static_cast<size_t>(index) >= arguments.size() || width < -kMaxWidth || width > kMaxWidth)
        ThrowBadItem(item);

    const std::string value =
        FormatValue(arguments[index], colon == std::string_view::npos ? "" : item.substr(colon + 1));
    const int padding = width == 0 ? 0 : std::max(0, std::abs(width) - static_cast<int>(Utf16Length(value)));
    result.append(width > 0 ? padding : 0, ' ').append(value).append(width < 0 ? padding : 0, ' ');
}

} // namespace

std::string FormatList(std::string_view format, std::span<const Variant> arguments) {
    std::string result;
    for (size_t at = 0; at < format.size(); ++at) {
        const char c = format[at];
        if (c != '{' && c != '}') {
            result += c;
        } else if (at + 1 < format.size() && format[at + 1] == c) {
            result += format[++at];
        } else {
            const size_t end = format.find('}', at);
            if (c == '}' || end == std::string_view::npos)
                throw FormatError("unmatched brace in the format \"" + std::string(format) + "\"");
            AppendItem(result, format.substr(at + 1, end - at - 1), arguments);
            at = end;
        }
    }
    return result;
}

} // namespace text
