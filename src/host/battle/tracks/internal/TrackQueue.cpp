#include "host/battle/tracks/internal/TrackQueue.h"

#include <algorithm>

namespace tracks {

void TrackQueue::CheckList() {
    while (!addQueue.empty()) {
        list.push_back(std::move(addQueue.front()));
        addQueue.pop_front();
    }
    while (!subQueue.empty()) {
        const Ref<TrackObject> leaving = std::move(subQueue.front());
        subQueue.pop_front();
        const auto found =
            std::ranges::find_if(list, [&](const Ref<TrackObject>& track) { return track.get() == leaving.get(); });
        if (found != list.end())
            list.erase(found);
    }
    std::erase_if(list, [](const Ref<TrackObject>& track) { return !track; });
}

void TrackQueue::Step(TrackObject& track, float dt) {
    if (track.m_onBomb) {
        if (track.OnBomb(dt)) {
            const Ref<TrackObject> keep = &track;
            track.Release();
            subQueue.push_back(keep);
        }
    } else if (track.DoUpdate(dt) && track.IsAlive()) {
        track.End();
    }
}

void TrackQueue::Clear() {
    list.clear();
    addQueue.clear();
    subQueue.clear();
}

} // namespace tracks
