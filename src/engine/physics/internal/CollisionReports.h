#pragma once

#include <set>
#include <utility>

namespace physics {

/// Tells `CollisionListener`s of the contacts that the last step began.
class CollisionReports {
public:
    void Run();

private:
    /// The instance ids of the objects that touch, the lower one first.
    std::set<std::pair<int, int>> m_touching;
};

} // namespace physics
