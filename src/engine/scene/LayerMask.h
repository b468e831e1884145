#pragma once

#include <string>
#include <string_view>

#include "core/Variant.h"

/// Names of the 32 layers. A mask is a plain integer with a bit for each layer. Layers 0 to 7 are the engine's;
/// the `layers` setting names the rest.
class LayerMask {
public:
    /// -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    /// Empty for a layer without a name.
    static std::string LayerToName(int layer);
    /// Unknown names add nothing.
    static int GetMask(const VarArgs& names);
};
