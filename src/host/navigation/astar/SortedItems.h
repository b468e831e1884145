#pragma once

#include <algorithm>
#include <vector>

/// The order of the open list, on which the choice between equally good paths depends. `compare(a, b)` is negative,
/// zero or positive.
namespace navigation::sorted {

/// The place in [low, high) after every item that `item` does not compare below.
template <class T, class Compare>
int PlaceOf(const std::vector<T>& items, const T& item, int low, int high, Compare compare) {
    for (--high; low <= high;) {
        const int middle = (low + high) / 2;
        if (compare(item, items[middle]) >= 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return low;
}

template <class T, class Compare>
void Add(std::vector<T>& items, const T& item, Compare compare) {
    items.insert(items.begin() + PlaceOf(items, item, 0, static_cast<int>(items.size()), compare), item);
}

/// Moves the item at `index` after its key has changed. In the middle of the list it stays where it is for as long
/// as it is in order, even before equal items.
template <class T, class Compare>
void Update(std::vector<T>& items, int index, Compare compare) {
    const int count = static_cast<int>(items.size());
    const auto at = items.begin() + index;
    if (index == count - 1 || (index > 0 && compare(*at, at[-1]) < 0))
        std::rotate(items.begin() + PlaceOf(items, *at, 0, index, compare), at, at + 1);
    else if (index == 0 || compare(*at, at[1]) > 0)
        std::rotate(at, at + 1, items.begin() + PlaceOf(items, *at, index + 1, count, compare));
}

/// Searches backward from where `item` would be added; -1 when there is no equal one.
template <class T, class Compare, class Equal>
int IndexOf(const std::vector<T>& items, const T& item, Compare compare, Equal equal) {
    int index = PlaceOf(items, item, 0, static_cast<int>(items.size()), compare) - 1;
    while (index >= 0 && !equal(item, items[index]))
        --index;
    return index;
}

} // namespace navigation::sorted
