#pragma once

#include <algorithm>
#include <vector>

namespace sorting {

/// A stable sort by a three-way comparison that need not be a consistent order: whatever it answers, the result is
/// a permutation of `items`. It works on a copy, so the comparison may call a script or throw.
template <class T, class Compare>
std::vector<T> Sorted(std::vector<T> items, const Compare& compare) {
    std::vector<T> merged;
    const size_t count = items.size();
    for (size_t run = 1; run < count; run *= 2) {
        for (size_t start = 0; start < count; start += 2 * run) {
            const size_t middle = std::min(start + run, count);
            const size_t end = std::min(middle + run, count);
            for (size_t left = start, right = middle; left < middle || right < end;) {
                const bool takeLeft = right == end || (left < middle && compare(items[left], items[right]) <= 0);
                merged.push_back(std::move(items[takeLeft ? left++ : right++]));
            }
        }
        items.swap(merged);
        merged.clear();
    }
    return items;
}

} // namespace sorting
