#pragma once

#include <deque>
#include <vector>

#include "host/battle/tracks/TrackObject.h"

namespace tracks {

/// Live tracks, and the queues through which they join and leave, so that the list never changes while a step walks
/// it.
class TrackQueue {
public:
    /// Joins the queued, drops the leaving and the destroyed.
    void CheckList();
    /// The bomb countdown and the release, or a path step and the end.
    void Step(TrackObject& track, float dt);
    void Clear();

    std::vector<Ref<TrackObject>> m_list;
    std::deque<Ref<TrackObject>> m_addQueue;
    std::deque<Ref<TrackObject>> m_subQueue;
};

/// Marks a walk of a list, during which the list may not be emptied.
class Walking {
public:
    explicit Walking(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~Walking() { m_flag = m_was; }
    Walking(const Walking&) = delete;
    Walking& operator=(const Walking&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

} // namespace tracks
