/*
 * Sets the building's name, then takes the id pairs in order, finds the parts whose names contain
 * the old id and rewrites those names. Later pairs work on the names that earlier ones left.
 */
#include "host/homebase/editor/HuayuanBuidlingNames.h"

#include "core/Format.h"
#include "host/engineutil/transform/TransformUtil.h"

namespace Citadel::Editor {
namespace {

// Goes left to right and does not search inserted text again: replacing "aa" by "b" in "aaa" gives
// "ba". `from` must not be empty, or the search would find the same place for ever.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    size_t at = 0;
    for (size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, at)) {
        result.append(text.substr(at, found - at)).append(to);
        at = found + from.size();
    }
    return result.append(text.substr(at));
}

} // namespace

void HuayuanBuidlingNames::Rename() {
    gameObject().set_name(buldingName);
    const std::vector<std::string>& bases = BaseFloorIds.items();
    for (size_t index = 0; index < bases.size(); ++index) {
        if (index >= ReplaceFloorIds.items().size())
            throw RangeError(text::Format("the floor id \"{0}\" has no replacement", bases[index]));
        if (bases[index].empty())
            throw ArgumentError("an empty floor id cannot be replaced");
        const std::string replacement = ReplaceFloorIds.items()[index];
        for (const Ref<Transform>& part : TransformUtil::FindChildrenContains(transform(), bases[index], true, true))
            part->set_name(ReplaceAll(part->name(), bases[index], replacement));
    }
}

} // namespace Citadel::Editor
