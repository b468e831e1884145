/*
 * Answers how long a timeline lasts and what can be bound to it, adds tracks, and loads
 * `.timeline` files. `ImportTimeline` reads the file as a data asset and accepts a `TimelineAsset`
 * alone. `OnAfterDeserialize` checks the tracks, clips and markers and throws at the first bad
 * one. Lists filled in code do not go through that check, so the getters skip null entries.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/assets/Importer.h"
#include "engine/serialization/SceneLoader.h"

double TimelineAsset::duration() const {
    if (durationMode == TimelineDurationMode::Fixed)
        return std::max(fixedDuration, 0.0);
    // Tracks that end at 4 and 6.5 with a marker at 8 give 8; an empty timeline gives 0.
    double end = 0.0;
    for (const Ref<TimelineTrack>& track : timeline::ItemsOf(tracks))
        end = std::max(end, track ? track->duration() : 0.0);
    for (const Ref<TimelineMarker>& marker : timeline::ItemsOf(markers))
        end = std::max(end, marker ? marker->time : 0.0);
    return end;
}

std::vector<PlayableBinding> TimelineAsset::outputs() const {
    std::vector<PlayableBinding> list;
    for (const Ref<TimelineTrack>& track : timeline::ItemsOf(tracks)) {
        // A null track adds no entry, so a position here can differ from the one in `tracks`.
        if (track)
            list.push_back({track->name(), track, track->outputTargetType()});
    }
    return list;
}

Ref<TimelineTrack> TimelineAsset::CreateTrack(Type kind, const std::string& name) {
    // A type may derive from `TimelineTrack` and still have no `create`, so both are asked before
    // the call.
    if (!kind || !kind->IsA(typeInfoOf<TimelineTrack>) || !kind->create)
        throw ArgumentError(text::Format("{0} is no kind of track", kind ? kind->name : "nothing"));
    const Ref<TimelineTrack> track = Cast<TimelineTrack>(kind->create());
    track->set_name(name);
    if (!tracks)
        tracks = List<Ref<TimelineTrack>>();
    tracks.Add(track);
    return track;
}

void TimelineAsset::OnAfterDeserialize() {
    // `where` names the place in the data, as in "tracks[2].clips[0]: a clip is missing".
    const auto check = [](bool good, const std::string& where, const char* what) {
        if (!good)
            throw FormatError(where + ": " + what);
    };
    check(fixedDuration >= 0.0, "fixedDuration", "a duration is not negative");
    const std::vector<Ref<TimelineTrack>>& all = timeline::ItemsOf(tracks);
    for (size_t index = 0; index < all.size(); ++index) {
        const Ref<TimelineTrack>& track = all[index];
        const std::string where = text::Format("tracks[{0}]", index);
        // This has to come before the clips, which are read through the track.
        check(static_cast<bool>(track), where, "a track is missing");
        const std::vector<Ref<TimelineClip>>& clips = timeline::ItemsOf(track->clips);
        for (size_t at = 0; at < clips.size(); ++at) {
            const Ref<TimelineClip>& clip = clips[at];
            const std::string place = text::Format("{0}.clips[{1}]", where, at);
            check(static_cast<bool>(clip), place, "a clip is missing");
            // A time that is not a number fails these comparisons as well.
            check(clip->start >= 0.0 && clip->duration >= 0.0, place, "a clip's start and duration are not negative");
            // A clip may have no asset; one that is set must be of a kind that the track accepts.
            check(!clip->asset || track->Accepts(clip->asset->GetType()), place,
                  "the track takes no clips of that asset's kind");
        }
        for (const Ref<TimelineMarker>& marker : timeline::ItemsOf(track->markers))
            check(marker && marker->time >= 0.0, where + ".markers", "a marker is there and not before 0");
    }
    for (const Ref<TimelineMarker>& marker : timeline::ItemsOf(markers))
        check(marker && marker->time >= 0.0, "markers", "a marker is there and not before 0");
}

namespace {

Ref<Object> ImportTimeline(assets::Import& import) {
    const Ref<Object> asset =
        SceneLoader::ReadDataAsset(AsText(import.bytes), import.path,
                                   [&import](const std::string& path, Type type) { return import.Load(path, type); });
    if (!Cast<TimelineAsset>(asset))
        throw FormatError("a timeline file holds an Engine.TimelineAsset");
    return asset;
}

const assets::Importer kTimelines({".timeline"}, typeInfoOf<TimelineAsset>, &ImportTimeline, 0);

} // namespace
