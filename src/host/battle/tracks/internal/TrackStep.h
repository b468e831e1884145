#pragma once

#include <vector>

#include "core/Ref.h"

class TrackData;
class TrailRenderer;

/// What the track objects' steps share.
namespace tracks {

/// Clears every trail that is still there.
void ClearTrails(const std::vector<Ref<TrailRenderer>>& trails);

/// Holds steps under 0.01 s back in `pending` until together they pass 0.01 s. False while the step waits;
/// otherwise `step` is the time to step by.
bool TakeStep(float& pending, float dt, float& step);

/// The record of a track. Throws `NullError` for a track that was not made through the `TrackManager`.
TrackData& Record(const Ref<TrackData>& data);

} // namespace tracks
