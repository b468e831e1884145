#pragma once

#include "engine/scene/DataAsset.h"
#include "engine/timeline/TimelineTrack.h"

/// An output of a timeline: a track, under the name that bindings use.
struct PlayableBinding {
    std::string streamName;
    /// The track.
    Ref<Object> sourceObject;
    Type outputTargetType;
};

enum class TimelineDurationMode { BasedOnContent = 0, Fixed = 1 };

/// Tracks of clips and markers that a `TimelineDirector` plays. Files ending in ".timeline" hold one as a data asset.
class TimelineAsset : public DataAsset {
public:
    List<Ref<TimelineTrack>> tracks;
    /// Reported to the director's own object.
    List<Ref<TimelineMarker>> markers;
    TimelineDurationMode durationMode = TimelineDurationMode::BasedOnContent;
    /// Seconds, for `Fixed`.
    double fixedDuration = 0.0;

    /// Seconds: the end of the last clip or marker, or `fixedDuration`.
    PROPERTY double duration() const;
    /// One for each track, in track order, named after the track.
    PROPERTY std::vector<PlayableBinding> outputs() const;

    /// Appends a new track of `kind`, which must derive from `TimelineTrack`.
    Ref<TimelineTrack> CreateTrack(Type kind, const std::string& name);

    /// Refuses negative times and clips whose asset the track does not take.
    void OnAfterDeserialize() override;
};
