#pragma once

#include "core/Markers.h"
#include "core/Ref.h"

/// How the director reports a marker: bits of `notificationFlags`.
enum class NotificationFlags {
    None = 0,
    /// Reported also when playback starts past it.
    Retroactive = 1,
    /// Reported while a timeline is only being looked at, not played.
    InAuthoring = 2,
    /// Reported at most once a playback, also when the timeline loops or goes back.
    Once = 4,
};

/// A moment of a track, which the director reports to the track's bound object when its time passes it.
class TimelineMarker : public RefCounted {
public:
    /// Seconds from the timeline's start.
    double time = 0.0;
    /// What `id` gives by default.
    std::string name;

    /// Bits of `NotificationFlags`.
    PROPERTY virtual int notificationFlags() const { return 0; }
    /// Tells markers apart; by default the marker's `name`.
    PROPERTY virtual std::string id() const { return name; }
};

/// Calls `method` with `signal` on the behaviours of the track's bound object, as `SceneObject::SendMessage` does.
class SignalMarker : public TimelineMarker {
public:
    std::string signal;
    std::string method = "OnSignal";
    /// Bits of `NotificationFlags`.
    int flags = 0;

    PROPERTY int notificationFlags() const override { return flags; }
};
