#include "engine/math/Components.h"

#include <fmt/format.h>

#include "core/Error.h"
#include "core/Number.h"

namespace math {

std::string ComponentsToText(std::initializer_list<float> components, const char* specifier) {
    std::string text;
    for (const float component : components)
        text += (text.empty() ? "(" : ", ") + number::Format(component, specifier);
    return text + ')';
}

int CheckedIndex(int index, int count, const char* what) {
    if (index < 0 || index >= count)
        throw RangeError(fmt::format("There is no {} {}: there are {}", what, index, count));
    return index;
}

} // namespace math
