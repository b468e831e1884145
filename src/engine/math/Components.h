#pragma once

#include <initializer_list>
#include <string>

/// What the maths types share in their source files.
namespace math {

/// "(1.00, 2.50)" for the specifier "F2".
std::string ComponentsToText(std::initializer_list<float> components, const char* specifier);

/// Throws `RangeError` unless `index` lies from 0 to `count` - 1.
int CheckedIndex(int index, int count, const char* what);

} // namespace math
