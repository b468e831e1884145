#pragma once

#include <vector>

#include "engine/toolkit/Panel.h"

namespace widgettree {

/// Visits every widget below `widget`, depth first, over a copy of each child list.
template <class Visit>
void ForEachBelow(Toolkit::Widget& widget, const Visit& visit) {
    auto* panel = dynamic_cast<Toolkit::Panel*>(&widget);
    if (!panel)
        return;
    for (const Ref<Toolkit::Widget>& child : std::vector(panel->childList())) {
        visit(*child.get());
        ForEachBelow(*child.get(), visit);
    }
}

} // namespace widgettree
