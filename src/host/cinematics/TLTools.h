#pragma once

#include "engine/timeline/TimelineDirector.h"

/// The scripts' access to a director's bindings and clips by name, a guarded time skip and its events. Each
/// operation checks the director first; a failure is logged and gives the empty result.
class TLTools {
public:
    TLTools() = delete;

    /// Each output binding under its stream name; the first of a name wins. Empty without a director or timeline.
    static Map<std::string, PlayableBinding> GetPlayableBindingMap(const Ref<TimelineDirector>& director);
    /// Binds `go` to the track named `trackKey`; false when there is no director, timeline or such binding.
    static bool SetGenericBinding(const Ref<TimelineDirector>& director, const std::string& trackKey,
                                  const Ref<SceneObject>& go);
    /// The scene object bound to that track; none when something else or nothing is bound.
    static Ref<SceneObject> GetTrackBinding(const Ref<TimelineDirector>& director, const std::string& trackKey);
    /// The binding named `trackKey`, or an empty one.
    static PlayableBinding GetPlayableBinding(const Ref<TimelineDirector>& director, const std::string& trackKey);
    /// On the track under `trackKey`, the asset of the first clip named `clipKey` when it is of `type`.
    static Ref<ClipAsset> GetClipAccordingToTrack(const Ref<TimelineDirector>& director, const std::string& trackKey,
                                                  const std::string& clipKey, Type type);
    /// Adds a clip holding a new asset of `type` to the track under `trackKey`, builds it into the director's graph,
    /// sets its start and duration in seconds, and gives its asset when that is of `type`. `clipKey` must not be
    /// empty.
    static Ref<ClipAsset> CreateClipAccordingToTrack(const Ref<TimelineDirector>& director, const std::string& trackKey,
                                                     const std::string& clipKey, float start, float duration,
                                                     Type type);
    /// Refused when `toTime` is at or beyond the duration.
    static void SkipTimeExecute(const Ref<TimelineDirector>& director, double toTime);
    /// Missing handlers are skipped.
    static void AddDirectorService(const Ref<TimelineDirector>& director, const TimelineDirector::Handler& play,
                                   const TimelineDirector::Handler& pause, const TimelineDirector::Handler& stop);
    static void RemoveDirectorService(const Ref<TimelineDirector>& director, const TimelineDirector::Handler& play,
                                      const TimelineDirector::Handler& pause, const TimelineDirector::Handler& stop);
};
