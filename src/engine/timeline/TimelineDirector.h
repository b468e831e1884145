#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/timeline/TimelineAsset.h"

class TimelineDirector;

/// A second base for a behaviour that wants every marker reported to its object, signals included.
class NATIVE_ONLY ITimelineReceiver {
public:
    virtual void OnNotify(TimelineDirector& origin, TimelineMarker& marker) = 0;

protected:
    ~ITimelineReceiver() = default;
};

/// What a director does at the end of its timeline.
enum class DirectorWrapMode {
    /// Stays at the end, still playing.
    Hold = 0,
    /// Starts again from 0.
    Loop = 1,
    /// Stops.
    None = 2,
};

enum class DirectorUpdateMode {
    GameTime = 0,
    UnscaledGameTime = 1,
    /// The time moves only when it is set.
    Manual = 2,
};

enum class DirectorState { Stopped = 0, Playing = 1, Paused = 2 };

/// Plays a timeline on its scene object: each frame it moves its time on, has every track drive its bound object,
/// and reports the markers that the time passed. Handlers of `played`, `paused` and `stopped` get the director.
class TimelineDirector : public Behaviour {
public:
    using Handler = Delegate<void(Ref<TimelineDirector>)>;

    Ref<TimelineAsset> playableAsset;
    /// Plays at the first frame.
    bool playOnStart = true;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    /// Seconds at which a playback starts.
    double initialTime = 0.0;
    /// Bindings written into a scene, by stream name; the first track of the name takes each. `SetGenericBinding`
    /// goes before them.
    Map<std::string, Ref<Object>> sceneBindings;

    Handler played;
    Handler paused;
    Handler stopped;

    /// Seconds from the timeline's start. Setting it jumps: markers on the way are not reported, except those marked
    /// `Retroactive`. Throws `ArgumentError` for a time that is not finite.
    PROPERTY double time() const { return m_time; }
    PROPERTY void set_time(double value);
    /// The timeline's duration in seconds; 0 without one.
    PROPERTY double duration() const;
    PROPERTY DirectorState state() const { return m_state; }

    /// From a stop at `initialTime`, from a pause where it is; raises `played` unless it is playing already. Throws
    /// `ArgumentError`, still stopped, when `initialTime` is not finite.
    void Play();
    void Play(const Ref<TimelineAsset>& asset);
    /// Raises `paused` when it was playing.
    void Pause();
    /// Goes back to `initialTime`, and raises `stopped` unless it was stopped.
    void Stop();
    /// Drives the tracks at the present time, without moving it.
    void Evaluate();
    /// Takes in tracks and clips that were added to the timeline after the playback began.
    void RebuildGraph();

    void SetGenericBinding(Object& key, const Ref<Object>& value);
    /// What is bound to the track `key`: by `SetGenericBinding`, or else by `sceneBindings`.
    Ref<Object> GetGenericBinding(const Ref<Object>& key) const;
    void ClearGenericBinding(Object& key);

protected:
    void Start() override;
    void Update() override;

private:
    struct Passed {
        Ref<TimelineMarker> marker;
        Ref<TimelineTrack> track;
    };

    void Advance(double seconds);
    void DriveTracks();
    void CollectMarkers(double from, double to, bool fromIncluded, std::vector<Passed>& passed);
    void Report(const std::vector<Passed>& passed);
    bool TakesMarker(const TimelineMarker& marker, double from, double to, bool fromIncluded) const;

    double m_time = 0.0;
    DirectorState m_state = DirectorState::Stopped;
    /// The next step reports a marker that lies exactly at the present time.
    bool m_fresh = true;
    std::vector<std::pair<Ref<Object>, Ref<Object>>> m_bindings;
    /// The tracks that the last `RebuildGraph` took in.
    std::vector<Ref<TimelineTrack>> m_graph;
    /// Markers reported since the playback or the loop began, and `Once` markers reported since the playback began.
    std::vector<Ref<TimelineMarker>> m_reported;
    std::vector<Ref<TimelineMarker>> m_reportedOnce;
};
