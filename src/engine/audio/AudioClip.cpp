/*
 * Holds decoded audio as interleaved floats, made either as silence, from a WAVE file or by
 * SetData. LoadWAV walks the file's chunks, checks the format it found, then builds a silent clip
 * and decodes each sample into it. Both ways of writing samples keep them finite and within [-1,
 * 1]. Offsets and lengths count sample frames, so they are multiplied by the channel count to
 * index the vector.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Error.h"
#include "engine/audio/internal/Mixer.h"

namespace {

// Little-endian. The caller makes sure that four bytes are there. The top byte is widened first,
// as shifting it by 24 as an int could reach the sign bit.
uint32_t ReadU32(ByteView bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

uint16_t ReadU16(ByteView bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Integers are scaled by their negative limit, so 16-bit -32768 gives -1 and 16384 gives 0.5.
float DecodeSample(ByteView bytes, size_t at, int bits, bool isFloat) {
    if (isFloat) {
        uint32_t word = ReadU32(bytes, at);
        float value;
        std::memcpy(&value, &word, sizeof value);
        // Finiteness is tested first because clamp lets NaN through. Infinities become silence
        // too, not full scale.
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
        return (static_cast<int>(bytes[at]) - 128) / 128.0f;
    case 16:
        return static_cast<int16_t>(ReadU16(bytes, at)) / 32768.0f;
    case 24: {
        // The three bytes go into the top of the word so that their sign bit becomes the word's.
        // The low byte is zero, so dividing by 256 is exact: FF FF FF becomes -256, then -1.
        int32_t value =
            static_cast<int32_t>(bytes[at] << 8 | bytes[at + 1] << 16 | static_cast<uint32_t>(bytes[at + 2]) << 24);
        return static_cast<float>(value / 256) / 8388608.0f;
    }
    default:
        return static_cast<float>(static_cast<int32_t>(ReadU32(bytes, at)) / 2147483648.0);
    }
}

// The limits let the frame count fit an int. The sample count may not: 2^28 frames of 8 channels
// are 2^31 values, hence the size_t product in the constructor.
void CheckShape(int lengthSamples, int channels, int frequency) {
    if (lengthSamples < 0 || lengthSamples > (1 << 28))
        throw ArgumentError("lengthSamples is out of range");
    if (channels < 1 || channels > 8)
        throw ArgumentError("channels must be 1 to 8");
    if (frequency < 1000 || frequency > 192000)
        throw ArgumentError("frequency must be 1000 to 192000 Hz");
}

} // namespace

AudioClip::AudioClip(const std::string& name, int lengthSamples, int channels, int frequency) {
    CheckShape(lengthSamples, channels, frequency);
    m_name = name;
    m_channels = channels;
    m_frequency = frequency;
    m_data.assign(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0.0f);
}

Ref<AudioClip> AudioClip::LoadWAV(ByteView bytes, const std::string& name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw FormatError("not a RIFF WAVE file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    ByteView samples;
    bool haveFormat = false, haveData = false;
    // Each chunk is a four-byte tag, a four-byte size and a body. Unknown chunks are skipped, and
    // the format may follow the data because decoding waits until the loop is done.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        const size_t available = std::min<size_t>(size, bytes.size() - body);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            if (available < 16)
                throw FormatError("the WAVE format chunk is too short");
            format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            // The cap keeps the cast to int positive; so large a rate is then refused by the range
            // check below.
            rate = static_cast<int>(std::min<uint32_t>(ReadU32(bytes, body + 4), 1u << 30));
            bits = ReadU16(bytes, body + 14);
            if (format == 0xFFFE && available >= 26)
                format = ReadU16(bytes, body + 24); // the sub-format's first two bytes hold the plain format code
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            samples = bytes.subspan(body, available); // a truncated file keeps the samples it has
            haveData = true;
        }
        // Bodies are padded to an even length, so a size of 5 moves on by 6. The declared size is
        // used here, which ends the loop when it passes the file's end.
        at = body + size + (size & 1);
        // The sum can wrap where size_t has 32 bits; without this the loop could go backwards.
        if (at < body)
            break;
    }
    if (!haveFormat || !haveData)
        throw FormatError("the WAVE file lacks its format or data chunk");
    const bool isFloat = format == 3;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !(isFloat && bits == 32))
        throw FormatError("unsupported WAVE sample format");
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 192000)
        throw FormatError("the WAVE file's channel count or rate is out of range");
    const size_t frameBytes = static_cast<size_t>(bits / 8) * static_cast<size_t>(channels);
    // An incomplete last frame is dropped: 1003 bytes of 16-bit stereo, at 4 bytes a frame, give
    // 250 frames.
    const size_t frames = samples.size() / frameBytes;
    if (frames > (1u << 28))
        throw FormatError("the WAVE file is too long");
    Ref<AudioClip> clip = New<AudioClip>(name, static_cast<int>(frames), channels, rate);
    // No lock is needed, as no source can hold the new clip yet.
    for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i)
        clip->m_data[i] = DecodeSample(samples, i * static_cast<size_t>(bits / 8), bits, isFloat);
    return clip;
}

int AudioClip::samples() const {
    return static_cast<int>(m_data.size() / static_cast<size_t>(m_channels));
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(samples()) / m_frequency);
}

bool AudioClip::SetData(const Array<float>& data, int offsetSamples) {
    // An offset equal to the length is valid and copies nothing. The check also keeps the
    // subtraction below from going under zero.
    if (offsetSamples < 0 || offsetSamples > samples())
        return false;
    const std::vector<float>& values = data.items();
    const size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(m_channels);
    const size_t count = std::min(values.size(), m_data.size() - start);
    std::lock_guard lock(audio::MixerLock());
    for (size_t i = 0; i < count; ++i)
        m_data[start + i] = std::isfinite(values[i]) ? std::clamp(values[i], -1.0f, 1.0f) : 0.0f;
    return true;
}

bool AudioClip::GetData(const Array<float>& data, int offsetSamples) const {
    if (offsetSamples < 0 || offsetSamples > samples())
        return false;
    std::vector<float>& values = data.items();
    const size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(m_channels);
    // Fills the whole array whatever its size, so it need not be a multiple of the channel count.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = start + i < m_data.size() ? m_data[start + i] : 0.0f;
    return true;
}
