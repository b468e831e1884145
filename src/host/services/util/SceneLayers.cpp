/*
 * Resolves layer names to numbers and keeps a process-wide set of the names already warned about.
 */
#include "host/services/util/SceneLayers.h"

#include <set>
#include <string>

#include "core/Log.h"
#include "engine/scene/LayerMask.h"

namespace scenelayers {

int Required(std::string_view name) {
    const int layer = LayerMask::NameToLayer(name);
    // The transparent comparator lets `contains` search with the view, without building a string.
    static std::set<std::string, std::less<>> reported;
    if (layer < 0 && !reported.contains(name)) {
        reported.emplace(name);
        logging::Warning("the layer \"" + std::string(name) +
                         "\" is not declared in the setting \"layers\"; objects meant for it stay on their own layer");
    }
    return layer;
}

} // namespace scenelayers
