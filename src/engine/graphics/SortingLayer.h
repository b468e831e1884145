#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Markers.h"

/// Named groups of renderers, drawn one after the other. "Default" is layer 0; the setting `sortingLayers` names those
/// that follow it. A layer's id is its place in that order.
class SortingLayer {
public:
    PROPERTY static std::vector<std::string> names();
    /// 0 for an unknown name.
    static int NameToID(std::string_view name);
    /// Empty for an unknown id.
    static std::string IDToName(int id);
    static bool IsValid(int id);
};
