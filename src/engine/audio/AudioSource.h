#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

namespace audio {
class MixerAccess;
}

/// Plays a clip through the output device; the mixer runs on the audio thread. Only an enabled source on an active
/// object is heard. With no sound device the output is a silent stand-in that still keeps time.
class AudioSource final : public Behaviour {
public:
    ~AudioSource() override;

    /// Setting another clip stops the source.
    PROPERTY Ref<AudioClip> clip() const { return m_clip; }
    PROPERTY void set_clip(const Ref<AudioClip>& value);
    /// 0 to 1.
    PROPERTY float volume() const;
    PROPERTY void set_volume(float value);
    PROPERTY bool loop() const;
    PROPERTY void set_loop(bool value);

    /// Starts the clip from its beginning. Nothing happens without a clip.
    void Play();
    void Pause();
    void UnPause();
    /// Rewinds to the beginning.
    void Stop();

    /// True from `Play` until the clip ends or the source is stopped or paused.
    PROPERTY bool isPlaying() const;
    /// The playback position in seconds of the clip.
    PROPERTY float time() const;
    PROPERTY void set_time(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class audio::MixerAccess;

    Ref<AudioClip> m_clip;
    /// These are shared with the audio thread, under the mixer's lock.
    const AudioClip* m_playingClip = nullptr;
    double m_position = 0.0;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_playing = false;
    bool m_paused = false;
};
