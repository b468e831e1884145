/*
 * Formats a cell as text, so that (3,-2) reads CitadelNode(3,-2) for display and 3|-2 as a key.
 */
#include "host/homebase/grid/CtNode.h"

#include "core/Format.h"

namespace Morvane::Citadel {

std::string CtNode::ToString() const {
    return text::Format("CitadelNode({0},{1})", x, y);
}

std::string CtNode::GetStringKey() const {
    return std::to_string(x) + '|' + std::to_string(y);
}

} // namespace Morvane::Citadel
