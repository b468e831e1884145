#include "host/battle/tracks/internal/TrackQueue.h"

#include <algorithm>

namespace tracks {

void TrackQueue::CheckList() {
    while (!m_addQueue.empty()) {
        m_list.push_back(std::move(m_addQueue.front()));
        m_addQueue.pop_front();
    }
    while (!m_subQueue.empty()) {
        const Ref<TrackObject> leaving = std::move(m_subQueue.front());
        m_subQueue.pop_front();
        const auto found =
            std::ranges::find_if(m_list, [&](const Ref<TrackObject>& track) { return track.get() == leaving.get(); });
        if (found != m_list.end())
            m_list.erase(found);
    }
    std::erase_if(m_list, [](const Ref<TrackObject>& track) { return !track; });
}

void TrackQueue::Step(TrackObject& track, float dt) {
    if (track.m_onBomb) {
        if (track.OnBomb(dt)) {
            const Ref<TrackObject> keep = &track;
            track.Release();
            m_subQueue.push_back(keep);
        }
    } else if (track.DoUpdate(dt) && track.IsAlive()) {
        track.End();
    }
}

void TrackQueue::Clear() {
    m_list.clear();
    m_addQueue.clear();
    m_subQueue.clear();
}

} // namespace tracks
