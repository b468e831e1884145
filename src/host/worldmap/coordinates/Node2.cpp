/*
 * Turns a cell into text, so x 3 and y -1 read "Node2(3,-1)".
 */
#include "host/worldmap/coordinates/Node2.h"

#include "core/Format.h"

namespace EditableMap {

std::string Node2::ToString() const {
    return text::Format("Node2({0},{1})", x, y);
}

} // namespace EditableMap
