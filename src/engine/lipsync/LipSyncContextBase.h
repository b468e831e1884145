#pragma once

#include <mutex>

#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/lipsync/LipSync.h"

/// Holds the mouth-shape frame of a face that a voice drives, with its analysis context. Creation makes the context
/// at the output's rate and destruction frees it, both under the component's lock; the frame is read and written
/// under that lock too, since the audio thread writes it. Derived classes feed the frame.
class LipSyncContextBase : public AudioFilter {
public:
    /// The source whose voice is followed.
    Ref<AudioSource> audioSource;

    /// 0 while there is none.
    PROPERTY uint32_t contextId() const { return m_contextId; }
    /// 0 (none) to 100; kept on the context, and for one made later.
    PROPERTY int smoothing() const;
    PROPERTY void set_smoothing(int value);

    /// Copies of the current frame: the weights by `Viseme`, and the laughter score.
    PROPERTY Array<float> visemes() const;
    PROPERTY float laughterScore() const;

    NATIVE_ONLY lipsync::Frame CurrentFrame() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnAudioFilterRead(std::span<float> data, int channels) override;

    mutable std::mutex m_lock;
    /// Under `m_lock`.
    lipsync::Frame m_frame;
    /// Written on the main thread under `m_lock`.
    uint32_t m_contextId = 0;
    int m_smoothing = 70;
};
