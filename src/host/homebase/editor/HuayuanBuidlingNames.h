#pragma once

#include "engine/scene/Behaviour.h"

namespace Citadel::Editor {

/// Renames a building, and the floor ids in the names of its parts.
class HuayuanBuidlingNames : public Behaviour {
public:
    std::string buldingName = "b10000";
    /// Each id is replaced by the one at its index in `ReplaceFloorIds`.
    Array<std::string> BaseFloorIds{"f10001", "f10002", "f10003"};
    Array<std::string> ReplaceFloorIds{"f10001", "f10002", "f10003"};

    /// The ids are found without case but replaced as they are spelt. An id without a replacement stops it with an
    /// error; the renamings before it stay.
    void Rename();
};

} // namespace Citadel::Editor
