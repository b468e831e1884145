#pragma once

#include <vector>

#include "core/Bytes.h"
#include "engine/scene/Object.h"

/// Interleaved samples in [-1, 1] at a rate, with a channel count. The audio thread reads them while a source plays,
/// so `SetData` waits for the mixer between two buffers.
class AudioClip final : public Object {
public:
    /// Silence of `lengthSamples` sample frames. Throws `ArgumentError` for a count, channel count (1 to 8) or rate
    /// (1000 to 192000 Hz) out of range.
    AudioClip(const std::string& name, int lengthSamples, int channels, int frequency);

    /// Reads a RIFF WAVE file: integer PCM of 8, 16, 24 or 32 bits, or 32-bit float. Throws `FormatError`.
    static Ref<AudioClip> LoadWAV(ByteView bytes, const std::string& name = "");

    /// Sample frames.
    PROPERTY int samples() const;
    PROPERTY int channels() const { return m_channels; }
    /// Hz.
    PROPERTY int frequency() const { return m_frequency; }
    /// Seconds.
    PROPERTY float length() const;

    /// Copies interleaved samples in from sample frame `offsetSamples`; what passes the end is dropped. False for
    /// an offset out of range.
    bool SetData(const Array<float>& data, int offsetSamples);
    /// Fills `data` from sample frame `offsetSamples`, with zeros past the end. False for an offset out of range.
    bool GetData(const Array<float>& data, int offsetSamples) const;

    /// The samples. The audio thread reads them under the mixer's lock.
    NATIVE_ONLY const std::vector<float>& data() const { return m_data; }

private:
    std::vector<float> m_data;
    int m_channels = 1;
    int m_frequency = 44100;
};
