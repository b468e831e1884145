/*
 * Looks up a timeline's outputs by stream name and uses what it finds to bind scene objects, to
 * find or create clips, and to read bindings. Searches for one name go through `HasTimeline` and
 * then `FindBinding`; the clip operations share `CheckedTrack` for their checks and `AssetOf` for
 * their result. No state is kept, so each call searches the outputs again. The time skip and the
 * handler functions need only a director.
 */
#include "host/cinematics/TLTools.h"

#include "core/Format.h"
#include "core/Log.h"
#include "engine/scene/SceneObject.h"

namespace {

bool HasTimeline(const Ref<TimelineDirector>& director) {
    return director && director->playableAsset;
}

/// The first output of that name.
std::optional<PlayableBinding> FindBinding(TimelineDirector& director, std::string_view name) {
    // The asset is used unchecked, so callers test `HasTimeline` first. The binding is returned as
    // a copy.
    for (PlayableBinding& binding : director.playableAsset->outputs()) {
        if (binding.streamName == name)
            return binding;
    }
    return std::nullopt;
}

/// The track under `trackKey`, after the checks that both clip operations log; `named` tells whether the checks
/// passed and a binding has that name (its source may still be no track).
Ref<TimelineTrack> CheckedTrack(const Ref<TimelineDirector>& director, const std::string& trackKey,
                                const std::string& clipKey, bool& named) {
    // True until the search itself fails, so that a caller does not add a "not found" to a check
    // that has already logged its reason.
    named = true;
    if (!HasTimeline(director)) {
        logging::Error("GetClipOfTrack director is null");
        return nullptr;
    }
    if (trackKey.empty() || clipKey.empty()) {
        logging::Error("trackKey or clipKey is null");
        return nullptr;
    }
    const std::optional<PlayableBinding> binding = FindBinding(*director, trackKey);
    named = binding.has_value();
    return binding ? Cast<TimelineTrack>(binding->sourceObject) : nullptr;
}

// Needs a clip. Gives nothing when the clip has no asset, when no type is asked for, or when the
// asset does not match it.
Ref<ClipAsset> AssetOf(const Ref<TimelineClip>& clip, Type type) {
    return clip->asset && type && type->Matches(*clip->asset) ? clip->asset : nullptr;
}

} // namespace

Map<std::string, PlayableBinding> TLTools::GetPlayableBindingMap(const Ref<TimelineDirector>& director) {
    Map<std::string, PlayableBinding> map;
    if (!HasTimeline(director))
        return map;
    // `TryAdd` leaves an existing entry alone, so the map agrees with `FindBinding` on repeated
    // names.
    for (const PlayableBinding& binding : director->playableAsset->outputs())
        map.TryAdd(binding.streamName, binding);
    return map;
}

bool TLTools::SetGenericBinding(const Ref<TimelineDirector>& director, const std::string& trackKey,
                                const Ref<SceneObject>& go) {
    if (!HasTimeline(director))
        return false;
    const std::optional<PlayableBinding> binding = FindBinding(*director, trackKey);
    // The director files bindings under the output's source object, not its name, so an output
    // without one cannot be bound.
    if (!binding || !binding->sourceObject)
        return false;
    director->SetGenericBinding(*binding->sourceObject, go);
    return true;
}

Ref<SceneObject> TLTools::GetTrackBinding(const Ref<TimelineDirector>& director, const std::string& trackKey) {
    // An empty name is refused, since it would match an output whose stream name is empty.
    if (!HasTimeline(director) || trackKey.empty())
        return nullptr;
    const std::optional<PlayableBinding> binding = FindBinding(*director, trackKey);
    return binding ? Cast<SceneObject>(director->GetGenericBinding(binding->sourceObject)) : nullptr;
}

PlayableBinding TLTools::GetPlayableBinding(const Ref<TimelineDirector>& director, const std::string& trackKey) {
    if (!HasTimeline(director)) {
        logging::Error("GetClipOfTrack director 不存在");
        return {};
    }
    // An unknown name gives a default binding, so the caller has to check what it got.
    return FindBinding(*director, trackKey).value_or(PlayableBinding());
}

Ref<ClipAsset> TLTools::GetClipAccordingToTrack(const Ref<TimelineDirector>& director, const std::string& trackKey,
                                                const std::string& clipKey, Type type) {
    bool named = false;
    const Ref<TimelineTrack> track = CheckedTrack(director, trackKey, clipKey, named);
    if (!named)
        logging::Error(text::Format("GetClip not found trackName: {0}", trackKey));
    // Also the way out when the named output's source is no track.
    if (!track)
        return nullptr;
    const Ref<TimelineClip> clip = track->FindClip(clipKey);
    if (!clip) {
        logging::Error(text::Format("GetClip trackName: {0} not found clipName: {1}", trackKey, clipKey));
        return nullptr;
    }
    return AssetOf(clip, type);
}

Ref<ClipAsset> TLTools::CreateClipAccordingToTrack(const Ref<TimelineDirector>& director, const std::string& trackKey,
                                                   const std::string& clipKey, float start, float duration, Type type) {
    bool named = false;
    const Ref<TimelineTrack> track = CheckedTrack(director, trackKey, clipKey, named);
    if (!track)
        return nullptr;
    const Ref<TimelineClip> clip = track->CreateClip(type);
    director->RebuildGraph();
    clip->start = start;
    clip->duration = duration;
    // A result of none does not undo the creation: the clip stays on the track.
    return AssetOf(clip, type);
}

void TLTools::SkipTimeExecute(const Ref<TimelineDirector>& director, double toTime) {
    if (!director) {
        logging::Error("SkipTimeExecute director is null");
        return;
    }
    // With a duration of 10 s, 9.5 is accepted and 10 is refused, as the end itself is no valid
    // target.
    if (director->duration() <= toTime) {
        logging::Error("duration < toTime");
        return;
    }
    director->set_time(toTime);
}

void TLTools::AddDirectorService(const Ref<TimelineDirector>& director, const TimelineDirector::Handler& play,
                                 const TimelineDirector::Handler& pause, const TimelineDirector::Handler& stop) {
    if (!director)
        return;
    // Each handler is tested by itself, so a script can listen for just one of the events.
    if (play)
        director->played += play;
    if (pause)
        director->paused += pause;
    if (stop)
        director->stopped += stop;
}

void TLTools::RemoveDirectorService(const Ref<TimelineDirector>& director, const TimelineDirector::Handler& play,
                                    const TimelineDirector::Handler& pause, const TimelineDirector::Handler& stop) {
    if (!director)
        return;
    // Expects the handlers that were given to `AddDirectorService`.
    if (play)
        director->played -= play;
    if (pause)
        director->paused -= pause;
    if (stop)
        director->stopped -= stop;
}
