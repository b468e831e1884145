/*
 * Moves a timeline's time and, at each step, evaluates its tracks and reports the markers passed.
 * `Update` feeds `Advance`, which collects the markers, stores the new time, drives the tracks and
 * only then notifies, so receivers run after the tracks have been evaluated for that time.
 * `m_graph` lists the tracks being driven, and `m_reported` and `m_reportedOnce` remember markers
 * already taken. Tracks and receivers may stop or destroy the director, so `Advance` holds a
 * reference to it and asks its state again afterwards.
 */
#include "engine/timeline/TimelineDirector.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace {

bool Has(int flags, NotificationFlags flag) {
    return (flags & static_cast<int>(flag)) != 0;
}

bool Holds(const std::vector<Ref<TimelineMarker>>& list, const TimelineMarker& marker) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Ref<TimelineMarker>& held) { return held.get() == &marker; });
}

} // namespace

void TimelineDirector::set_time(double value) {
    // A time that is not finite would stay so: every later step would start from it.
    if (!std::isfinite(value))
        throw ArgumentError("TimelineDirector.time: the time is not finite");
    // Going back lets markers report again, except those flagged `Once`, which stay in
    // `m_reportedOnce` until `Play` starts from `Stopped`.
    if (value < m_time)
        m_reported.clear();
    m_time = value;
    // A step normally leaves out its starting time, as the step before took it. After a jump to
    // 2.0, this lets a marker at exactly 2.0 report.
    m_fresh = true;
}

double TimelineDirector::duration() const {
    return playableAsset ? playableAsset->duration() : 0.0;
}

void TimelineDirector::Play() {
    if (m_state == DirectorState::Playing)
        return;
    // A paused director resumes with its time, graph and reported markers; only a stopped one
    // starts afresh.
    if (m_state == DirectorState::Stopped) {
        if (!std::isfinite(initialTime))
            throw ArgumentError("TimelineDirector.Play: the initial time is not finite");
        m_time = initialTime;
        m_fresh = true;
        m_reported.clear();
        m_reportedOnce.clear();
        RebuildGraph();
    }
    m_state = DirectorState::Playing;
    const Ref<TimelineDirector> self(this);
    played(self);
}

void TimelineDirector::Play(const Ref<TimelineAsset>& asset) {
    if (asset != playableAsset) {
        Stop();
        playableAsset = asset;
    }
    Play();
}

void TimelineDirector::Pause() {
    if (m_state != DirectorState::Playing)
        return;
    m_state = DirectorState::Paused;
    const Ref<TimelineDirector> self(this);
    paused(self);
}

void TimelineDirector::Stop() {
    const bool wasStopped = m_state == DirectorState::Stopped;
    m_state = DirectorState::Stopped;
    m_time = initialTime;
    m_fresh = true;
    m_graph.clear();
    if (!wasStopped) {
        const Ref<TimelineDirector> self(this);
        stopped(self);
    }
}

// Applies the current time to the tracks without moving it, and reports no markers.
void TimelineDirector::Evaluate() {
    if (m_graph.empty())
        RebuildGraph();
    DriveTracks();
}

void TimelineDirector::RebuildGraph() {
    m_graph.clear();
    if (playableAsset) {
        for (const Ref<TimelineTrack>& track : timeline::ItemsOf(playableAsset->tracks)) {
            if (track)
                m_graph.push_back(track);
        }
    }
}

void TimelineDirector::SetGenericBinding(Object& key, const Ref<Object>& value) {
    ClearGenericBinding(key);
    m_bindings.emplace_back(Ref<Object>(&key), value);
}

Ref<Object> TimelineDirector::GetGenericBinding(const Ref<Object>& key) const {
    if (!key)
        return nullptr;
    for (const auto& [track, bound] : m_bindings) {
        // An entry here wins even when its value is null, and then hides the binding from
        // `sceneBindings`.
        if (track.get() == key.get())
            return bound ? bound : nullptr;
    }
    if (!playableAsset || !sceneBindings)
        return nullptr;
    const Ref<Object>* authored = sceneBindings.Find(key->name());
    if (!authored || !*authored)
        return nullptr;
    // A name binds the first track that has it.
    for (const Ref<TimelineTrack>& track : timeline::ItemsOf(playableAsset->tracks)) {
        // With two tracks of one name, the second gets null, not the first one's object.
        if (track && track->name() == key->name())
            return track.get() == key.get() ? *authored : nullptr;
    }
    return nullptr;
}

void TimelineDirector::ClearGenericBinding(Object& key) {
    std::erase_if(m_bindings, [&](const auto& entry) { return !entry.first || entry.first.get() == &key; });
}

void TimelineDirector::Start() {
    if (playOnStart && playableAsset && m_state == DirectorState::Stopped)
        Play();
}

void TimelineDirector::Update() {
    if (m_state != DirectorState::Playing || !playableAsset)
        return;
    switch (timeUpdateMode) {
    case DirectorUpdateMode::GameTime:
        Advance(Time::deltaTime());
        break;
    case DirectorUpdateMode::UnscaledGameTime:
        Advance(Time::unscaledDeltaTime());
        break;
    default:
        // Time stands still here and moves through `set_time`, yet the tracks are evaluated and a
        // marker at the newly set time is reported.
        Advance(0.0);
        break;
    }
}

void TimelineDirector::Advance(double seconds) {
    const Ref<TimelineDirector> self(this);
    const double end = duration();
    const double from = m_time;
    const bool fromIncluded = m_fresh;
    double to = from + std::max(seconds, 0.0);
    std::vector<Passed> passed;
    bool ended = false;
    if (to >= end) {
        CollectMarkers(from, end, fromIncluded, passed);
        // A timeline of length 0 cannot loop: `fmod` by 0 would give no number.
        if (extrapolationMode == DirectorWrapMode::Loop && end > 0.0) {
            m_reported.clear();
            // With an end of 10, a step from 9.5 by 1.0 reports (9.5, 10] and then [0, 0.5]. Whole
            // rounds inside a long step pass in silence: 25 from 9.5 lands on 4.5 and reports
            // (9.5, 10] and [0, 4.5].
            to = std::fmod(to - end, end);
            CollectMarkers(0.0, to, true, passed);
        } else {
            to = end;
            ended = extrapolationMode == DirectorWrapMode::None;
        }
    } else {
        CollectMarkers(from, to, fromIncluded, passed);
    }
    // Stored before tracks and receivers run, so a time that one of them sets is not overwritten.
    m_time = to;
    m_fresh = false;
    if (m_graph.empty())
        RebuildGraph();
    DriveTracks();
    Report(passed);
    if (ended && IsAlive() && m_state == DirectorState::Playing)
        Stop();
}

void TimelineDirector::DriveTracks() {
    // A copy, because a track's `Evaluate` may lead to `Stop`, which clears `m_graph`.
    for (const Ref<TimelineTrack>& track : std::vector(m_graph)) {
        if (!IsAlive())
            return;
        if (track && !track->muted)
            logging::Guarded([&] { track->Evaluate(GetGenericBinding(track), m_time); });
    }
}

bool TimelineDirector::TakesMarker(const TimelineMarker& marker, double from, double to, bool fromIncluded) const {
    const int flags = marker.notificationFlags();
    if (Has(flags, NotificationFlags::Once) && Holds(m_reportedOnce, marker))
        return false;
    if (Holds(m_reported, marker))
        return false;
    // The range is (from, to], so that two steps that meet at 3.0 report a marker at 3.0 once.
    // `Retroactive` also takes an unreported marker that a jump skipped, at the next step that
    // ends at or after it.
    const bool inRange = (marker.time > from || (fromIncluded && marker.time == from)) && marker.time <= to;
    return inRange || (Has(flags, NotificationFlags::Retroactive) && marker.time <= to);
}

void TimelineDirector::CollectMarkers(double from, double to, bool fromIncluded, std::vector<Passed>& passed) {
    if (!playableAsset)
        return;
    const size_t first = passed.size();
    const auto take = [&](const Ref<TimelineMarker>& marker, const Ref<TimelineTrack>& track) {
        if (!marker || !TakesMarker(*marker, from, to, fromIncluded))
            return;
        // It counts as reported from here on, even if `Report` then finds no receiver for it.
        m_reported.push_back(marker);
        if (Has(marker->notificationFlags(), NotificationFlags::Once))
            m_reportedOnce.push_back(marker);
        passed.push_back({marker, track});
    };
    for (const Ref<TimelineMarker>& marker : timeline::ItemsOf(playableAsset->markers))
        take(marker, nullptr);
    for (const Ref<TimelineTrack>& track : timeline::ItemsOf(playableAsset->tracks)) {
        if (!track)
            continue;
        for (const Ref<TimelineMarker>& marker : timeline::ItemsOf(track->markers))
            take(marker, track);
    }
    // Sorts only what this call added: after a loop, markers from the start must stay behind those
    // from the end. Equal times keep the asset's own markers before the tracks'.
    std::stable_sort(passed.begin() + static_cast<std::ptrdiff_t>(first), passed.end(),
                     [](const Passed& a, const Passed& b) { return a.marker->time < b.marker->time; });
}

void TimelineDirector::Report(const std::vector<Passed>& passed) {
    for (const Passed& entry : passed) {
        if (!IsAlive())
            return;
        const Ref<SceneObject> receiver =
            entry.track ? BoundSceneObject(GetGenericBinding(entry.track)) : Ref<SceneObject>(&gameObject());
        if (!receiver)
            continue;
        for (const Ref<Component>& component : std::vector(receiver->components())) {
            auto* taker = dynamic_cast<ITimelineReceiver*>(component.get());
            const Ref<Behaviour> behaviour = Cast<Behaviour>(component);
            if (taker && behaviour && behaviour->isActiveAndEnabled())
                logging::Guarded([&] { taker->OnNotify(*this, *entry.marker); });
        }
        // The receiver is asked again because an `OnNotify` above may have destroyed it.
        if (const Ref<SignalMarker> signal = Cast<SignalMarker>(entry.marker); signal && receiver->IsAlive())
            receiver->SendMessage(signal->method, Variant(signal->signal));
    }
}
