#pragma once

#include "engine/animation/AnimationClip.h"

/// What a clip plays. Each kind of track takes its own kinds of asset.
class ClipAsset : public Object {
public:
    /// Seconds that the asset lasts by itself; 0 when it has no length of its own.
    PROPERTY virtual double naturalDuration() const { return 0.0; }
};

/// While a clip of it plays, the track's bound object is active.
class ActivationClip : public ClipAsset {};

/// Poses the track's bound object by an animation clip, from the clip's start on.
class AnimationClipAsset : public ClipAsset {
public:
    Ref<AnimationClip> clip;
    /// Seconds into the animation at the clip's start.
    double clipIn = 0.0;
    float speed = 1.0f;

    PROPERTY double naturalDuration() const override;
};

/// A stretch of a track's time, in seconds.
class TimelineClip : public RefCounted {
public:
    std::string displayName;
    double start = 0.0;
    double duration = 1.0;
    Ref<ClipAsset> asset;

    PROPERTY double end() const { return start + duration; }
    /// Whether `time` lies in [start, end).
    bool Contains(double time) const { return time >= start && time < end(); }
};
