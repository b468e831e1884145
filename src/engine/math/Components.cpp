/*
 * Formats float components as a bracketed list and checks indices, so that callers share one text
 * layout and one error message.
 */
#include "engine/math/Components.h"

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
    // With a `count` of 0 every index throws.
    if (index < 0 || index >= count)
        throw RangeError("There is no " + std::string(what) + " " + std::to_string(index) + ": there are " +
                         std::to_string(count));
    return index;
}

} // namespace math
