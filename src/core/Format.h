#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/Variant.h"

namespace text {

/// Fills the items "{index[,width][:specifier]}" of `format`; "{{" and "}}" are braces. Throws `FormatError`
/// for a malformed item or an index without an argument.
std::string FormatList(std::string_view format, std::span<const Variant> arguments);

/// `Format("{0} of {1:F1}", name, 2.5f)`.
template <class... Args>
std::string Format(std::string_view format, const Args&... arguments) {
    const std::initializer_list<Variant> list = {Variant(arguments)...};
    return FormatList(format, {list.begin(), list.size()});
}

} // namespace text
