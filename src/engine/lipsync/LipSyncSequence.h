#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/lipsync/LipSync.h"

/// Mouth-shape frames baked from a voice clip at a fixed rate, to be read back by playback time.
class LipSyncSequence final : public Object {
public:
    /// Analyses the whole clip, as the live analysis would, one frame every 1 / `frameRate` seconds (1 to 1000).
    /// Throws `ArgumentError` for a rate out of range.
    static Ref<LipSyncSequence> Bake(AudioClip& clip, float frameRate = 100.0f, int smoothing = 70);

    READONLY float frameRate = 100.0f;
    PROPERTY int frameCount() const { return static_cast<int>(m_frames.size()); }
    /// Seconds.
    PROPERTY float length() const;

    /// The weights of the frame at `time` seconds, by `Viseme`, or nil before 0 and from `length` on.
    Array<float> GetVisemesAtTime(float time) const;

    /// The frame at `time` seconds, or none before 0 and from `length` on.
    NATIVE_ONLY const lipsync::Frame* GetFrameAtTime(float time) const;

private:
    std::vector<lipsync::Frame> m_frames;
};
