#pragma once

#include <span>

#include "engine/scene/Behaviour.h"

namespace audio {
class MixerAccess;
}

/// A behaviour that sees the samples of every audio source on its object, on the audio thread, before they are
/// mixed. Filters run while enabled, in the order in which they were enabled.
class AudioFilter : public Behaviour {
protected:
    AudioFilter() = default;
    ~AudioFilter() override;

    /// Audio thread. `data` holds interleaved samples at the output's rate, `channels` to a sample frame; what the
    /// filter leaves there is what is heard. It must not touch scene objects or scripts.
    virtual void OnAudioFilterRead(std::span<float> data, int channels) = 0;

    /// Derived classes that override these call them.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class audio::MixerAccess;
};
