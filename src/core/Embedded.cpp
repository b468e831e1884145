#include "core/Embedded.h"

#include <map>

namespace embedded {
namespace {

std::map<std::string_view, std::string_view>& Files() {
    static std::map<std::string_view, std::string_view> files;
    return files;
}

} // namespace

File::File(std::string_view name, std::string_view content) {
    Files().emplace(name, content);
}

std::optional<std::string_view> Find(std::string_view name) {
    const auto found = Files().find(name);
    return found == Files().end() ? std::nullopt : std::optional(found->second);
}

std::vector<std::string_view> List(std::string_view prefix) {
    std::vector<std::string_view> names;
    for (auto file = Files().lower_bound(prefix); file != Files().end() && file->first.starts_with(prefix); ++file)
        names.push_back(file->first);
    return names;
}

} // namespace embedded
