#include "host/services/util/BuildSymbols.h"

#include <algorithm>

#include "core/Text.h"
#include "engine/scene/Application.h"

namespace {

constexpr std::string_view kSymbols[] = {"MORVANE", "MORVANE_1", "MORVANE_1_OR_NEWER", "NATIVE_CODE",
                                         "CXX_20",  "LUA_5_3",   "HOTFIX_ENABLE"};

} // namespace

bool BuildSymbols::Contains(std::string_view symbol) {
    return std::ranges::find(kSymbols, symbol) != std::end(kSymbols) ||
           symbol == "MORVANE_" + text::ToUpper(Application::platform());
}
