#include "host/battle/tracks/internal/TrackStep.h"

#include "core/Error.h"
#include "engine/particles/TrailRenderer.h"
#include "host/battle/tracks/TrackData.h"

namespace tracks {

void ClearTrails(const std::vector<Ref<TrailRenderer>>& trails) {
    for (const Ref<TrailRenderer>& trail : trails) {
        if (trail)
            trail->Clear();
    }
}

bool TakeStep(float& pending, float dt, float& step) {
    const float carry = pending + dt;
    if (static_cast<double>(dt) < 0.01) {
        pending = carry;
        if (!(static_cast<double>(carry) > 0.01))
            return false;
    }
    pending = 0.0f;
    step = carry;
    return true;
}

TrackData& Record(const Ref<TrackData>& data) {
    if (!data)
        throw NullError("this track has no record: create it through the TrackManager");
    return *data;
}

} // namespace tracks
