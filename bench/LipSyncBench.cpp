#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "bench/Bench.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/scene/SceneObject.h"
#include "host/characters/LipSyncAudioFilter.h"

namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kFrames = 1024;
/// Buffers a round: about 2 s of sound.
constexpr int kBuffers = 96;

/// Hands the mixer's callback to the benchmark, which calls it in place of the sound device's thread.
class HandDevice : public audio::OutputDevice {
public:
    audio::FillCallback fill = nullptr;

    bool Open(int rate, int channels, int frames, audio::FillCallback callback, std::string& error) override {
        if (rate != kRate || channels != kChannels || frames != kFrames) {
            error = "unexpected output format";
            return false;
        }
        fill = callback;
        return true;
    }
    void Close() override {}
};

void Put16(std::vector<uint8_t>& bytes, uint32_t value, int size) {
    for (int at = 0; at < size; ++at)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * at)));
}

/// A WAV of 48 kHz stereo 16-bit PCM: a voice-like buzz at 140 Hz through two vowel formants whose loudness comes and
/// goes four times a second, so that the mouth opens and closes.
Bytes VoiceWav(int seconds) {
    const int frames = kRate * seconds;
    std::vector<uint8_t> bytes;
    const auto text = [&](const char* word) { bytes.insert(bytes.end(), word, word + 4); };
    text("RIFF");
    Put16(bytes, static_cast<uint32_t>(36 + frames * 4), 4);
    text("WAVE");
    text("fmt ");
    Put16(bytes, 16, 4);
    Put16(bytes, 1, 2);
    Put16(bytes, kChannels, 2);
    Put16(bytes, kRate, 4);
    Put16(bytes, kRate * 4, 4);
    Put16(bytes, 4, 2);
    Put16(bytes, 16, 2);
    text("data");
    Put16(bytes, static_cast<uint32_t>(frames * 4), 4);
    for (int frame = 0; frame < frames; ++frame) {
        const double time = static_cast<double>(frame) / kRate;
        double sample = 0.0;
        for (int harmonic = 1; harmonic <= 20; ++harmonic) {
            const double frequency = 140.0 * harmonic;
            const double formants = std::exp(-std::pow((frequency - 700.0) / 180.0, 2)) +
                                    0.6 * std::exp(-std::pow((frequency - 1200.0) / 220.0, 2));
            sample += formants * std::sin(2.0 * 3.141592653589793 * frequency * time);
        }
        const double envelope = 0.5 + 0.5 * std::sin(2.0 * 3.141592653589793 * 4.0 * time);
        const auto value = static_cast<int16_t>(std::clamp(sample * envelope * 12000.0, -32768.0, 32767.0));
        Put16(bytes, static_cast<uint16_t>(value), 2);
        Put16(bytes, static_cast<uint16_t>(value), 2);
    }
    return Bytes(bytes.begin(), bytes.end());
}

} // namespace

// The audio thread's share taken by a voice's lip sync: the analysing context and the live filter on a source that
// plays 48 kHz stereo, against mixing the same source without them; copying the same samples is shown beside it.
BENCH(LipSyncFilter) {
    static HandDevice device;
    audio::SetOutputDevice(&device);

    const Ref<SceneObject> voice = New<SceneObject>("voice");
    const Ref<AudioSource> source = voice->AddComponent<AudioSource>();
    source->set_clip(AudioClip::LoadWAV(VoiceWav(3), "voice"));
    source->set_loop(true);
    const Ref<LipSyncContextBase> context = voice->AddComponent<LipSyncContextBase>();
    const Ref<LipSyncAudioFilter> filter = voice->AddComponent<LipSyncAudioFilter>();
    filter->set_useCanned(false);
    filter->Play();
    source->Play();
    bench::Check(device.fill != nullptr, "the mixer opened the benchmark's device");
    bench::Check(context->contextId() != 0, "the context has its analysis");

    std::vector<float> mixed(static_cast<size_t>(kFrames * kChannels) * kBuffers);
    std::vector<float> plain(mixed.size());
    std::vector<float> copied(mixed.size());
    const auto mix = [&](std::vector<float>& into) {
        for (int buffer = 0; buffer < kBuffers; ++buffer)
            device.fill(into.data() + static_cast<size_t>(buffer) * kFrames * kChannels, kFrames);
    };
    const auto lipSync = [&](bool on) {
        context->set_enabled(on);
        filter->set_enabled(on);
        if (on)
            filter->Play();
        source->set_time(0.0f);
    };

    double withSync = 1e9;
    double without = 1e9;
    double copy = 1e9;
    for (int round = 0; round < 15; ++round) {
        lipSync(true);
        withSync = std::min(withSync, bench::Seconds([&] { mix(mixed); }));
        lipSync(false);
        without = std::min(without, bench::Seconds([&] { mix(plain); }));
        copy = std::min(copy, bench::Seconds([&] {
                            std::memcpy(copied.data(), plain.data(), plain.size() * sizeof(float));
                            bench::Keep(copied.data());
                        }));
    }
    const double soundSeconds = static_cast<double>(kFrames) * kBuffers / kRate;
    const double share = std::max(withSync - without, 0.0) / soundSeconds;

    bench::Check(mixed == plain, "a gain of 1 without loopback leaves the samples as they were");
    bench::Check(copied == plain, "the copy holds the same samples");
    // Checked after the timing, buffer by buffer: some shape other than rest takes over while the voice sounds.
    lipSync(true);
    float open = 0.0f;
    for (int buffer = 0; buffer < kBuffers; ++buffer) {
        device.fill(mixed.data(), kFrames);
        const std::vector<float> shape = context->visemes().items();
        open = std::max(open, *std::max_element(shape.begin() + 1, shape.end()));
    }
    bench::Check(open > 0.3f, "the voice opens the mouth");

    bench::Report("lip sync of 48 kHz stereo, share of the audio thread's time", 100.0 * share, 5.0, "%");
    bench::ReportFloor("copying the same samples, share of the audio thread's time", 100.0 * copy / soundSeconds, "%");
    bench::Show("lip sync over copying the same samples", std::max(withSync - without, 0.0) / copy, "x");
    Object::DestroyImmediate(voice);
}
