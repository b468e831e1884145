/*
 * Translates between layer names and numbers through one table, built on first use from eight
 * fixed names and the `layers` setting.
 */
#include "engine/scene/LayerMask.h"

#include <algorithm>

#include "core/Setting.h"
#include "core/Text.h"
#include "engine/scene/NameLookups.h"

namespace {

constexpr size_t kLayerCount = 32;

const Setting<std::string> kLayers("layers", "");

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", ""};
        for (const std::string& name : text::Split(kLayers.Get(), ','))
            all.emplace_back(text::Trim(name));
        // Pads with empty names or cuts the surplus: after the 8 fixed names, a 25th name in the
        // setting is lost.
        all.resize(kLayerCount);
        return all;
    }();
    return names;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    lookups::CountByName();
    const auto found = std::ranges::find(Names(), name);
    // Unnamed layers are empty strings, so without the first test an empty name would find layer
    // 3.
    return name.empty() || found == Names().end() ? -1 : static_cast<int>(found - Names().begin());
}

std::string LayerMask::LayerToName(int layer) {
    // The cast makes a negative layer huge, so one comparison rejects both ends.
    return static_cast<size_t>(layer) < kLayerCount ? Names()[layer] : "";
}

// "Default" and "Water" are layers 0 and 4, which gives 1 | 16 = 17.
int LayerMask::GetMask(const VarArgs& names) {
    uint32_t mask = 0;
    for (const Variant& name : names) {
        if (const int layer = NameToLayer(name.ToText()); layer >= 0)
            mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}
