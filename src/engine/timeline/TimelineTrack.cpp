#include "engine/timeline/TimelineTrack.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

double AnimationClipAsset::naturalDuration() const {
    return clip && speed > 0.0f ? (clip->length() - clipIn) / speed : 0.0;
}

double TimelineTrack::duration() const {
    double end = 0.0;
    for (const Ref<TimelineClip>& clip : timeline::ItemsOf(clips))
        end = std::max(end, clip ? clip->end() : 0.0);
    for (const Ref<TimelineMarker>& marker : timeline::ItemsOf(markers))
        end = std::max(end, marker ? marker->time : 0.0);
    return end;
}

bool TimelineTrack::Accepts(Type kind) const {
    return kind && kind->IsA(typeInfoOf<ClipAsset>);
}

Ref<TimelineClip> TimelineTrack::CreateClip(Type kind) {
    if (!kind || !Accepts(kind) || !kind->create)
        throw ArgumentError(text::Format("a {0} takes no clips of {1}", GetType().name, kind ? kind->name : "nothing"));
    const Ref<TimelineClip> clip = New<TimelineClip>();
    clip->asset = Cast<ClipAsset>(kind->create());
    clip->start = duration();
    if (const double natural = clip->asset->naturalDuration(); natural > 0.0)
        clip->duration = natural;
    if (!clips)
        clips = List<Ref<TimelineClip>>();
    clips.Add(clip);
    return clip;
}

Ref<TimelineClip> TimelineTrack::FindClip(std::string_view displayName) const {
    for (const Ref<TimelineClip>& clip : timeline::ItemsOf(clips)) {
        if (clip && clip->displayName == displayName)
            return clip;
    }
    return nullptr;
}

Ref<SceneObject> BoundSceneObject(const Ref<Object>& binding) {
    if (const Ref<SceneObject> object = Cast<SceneObject>(binding))
        return object;
    if (const Ref<Component> component = Cast<Component>(binding))
        return &component->gameObject();
    return nullptr;
}

Type ActivationTrack::outputTargetType() const {
    return TypeOf<SceneObject>();
}

bool ActivationTrack::Accepts(Type kind) const {
    return kind && kind->IsA(typeInfoOf<ActivationClip>);
}

void ActivationTrack::Evaluate(const Ref<Object>& target, double time) {
    const Ref<SceneObject> object = BoundSceneObject(target);
    if (!object)
        return;
    const bool inside = std::any_of(timeline::ItemsOf(clips).begin(), timeline::ItemsOf(clips).end(),
                                    [&](const Ref<TimelineClip>& clip) { return clip && clip->Contains(time); });
    if (object->activeSelf() != inside)
        object->SetActive(inside);
}

Type AnimationTrack::outputTargetType() const {
    return TypeOf<SceneObject>();
}

bool AnimationTrack::Accepts(Type kind) const {
    return kind && kind->IsA(typeInfoOf<AnimationClipAsset>);
}

void AnimationTrack::Evaluate(const Ref<Object>& target, double time) {
    const Ref<SceneObject> object = BoundSceneObject(target);
    if (!object)
        return;
    for (const Ref<TimelineClip>& clip : std::vector(timeline::ItemsOf(clips))) {
        const Ref<AnimationClipAsset> asset =
            clip && clip->Contains(time) ? Cast<AnimationClipAsset>(clip->asset) : nullptr;
        if (asset && asset->clip) {
            asset->clip->SampleAnimation(*object,
                                         static_cast<float>(asset->clipIn + (time - clip->start) * asset->speed));
            return;
        }
    }
}

Type SignalTrack::outputTargetType() const {
    return TypeOf<SceneObject>();
}
