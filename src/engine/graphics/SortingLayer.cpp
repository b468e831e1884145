/*
 * Turns the comma-separated `sortingLayers` setting into an ordered list of layers, and finds ids
 * and names as places in that list. The list is built anew from the setting on each call, and the
 * lookups all go through `names`.
 */
#include "engine/graphics/SortingLayer.h"

#include "core/Setting.h"
#include "engine/scene/NameLookups.h"

namespace {

/// The layers after "Default", separated by commas.
const Setting<std::string> kSortingLayers("sortingLayers", "");

} // namespace

std::vector<std::string> SortingLayer::names() {
    std::vector<std::string> result = {"Default"};
    const std::string text = kSortingLayers.Get();
    size_t at = 0;
    while (at <= text.size() && !text.empty()) {
        size_t end = text.find(',', at);
        // The last name has no comma after it and runs to the end of the text; `at` then passes
        // the end and the loop stops. From "A, ,B" the blank entry is dropped, so A is layer 1 and
        // B is layer 2.
        if (end == std::string::npos)
            end = text.size();
        std::string name = text.substr(at, end - at);
        const size_t first = name.find_first_not_of(' ');
        const size_t last = name.find_last_not_of(' ');
        name = first == std::string::npos ? "" : name.substr(first, last - first + 1);
        if (!name.empty())
            result.push_back(std::move(name));
        at = end + 1;
    }
    return result;
}

int SortingLayer::NameToID(std::string_view name) {
    lookups::CountByName();
    const std::vector<std::string> all = names();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == name)
            return static_cast<int>(i);
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    const std::vector<std::string> all = names();
    return IsValid(id) ? all[static_cast<size_t>(id)] : std::string();
}

bool SortingLayer::IsValid(int id) {
    return id >= 0 && static_cast<size_t>(id) < names().size();
}
