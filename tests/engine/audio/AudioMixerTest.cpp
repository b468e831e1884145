/*
 * Checks the reading of WAV data and the mixing of audio sources down to single sample values. WAV
 * files are built in memory, and the clips whose output is measured count up by 0.001 a frame, so
 * a sample tells which clip frame it came from. To control the mixing, a test calls Play, closes
 * the device, rewinds the source in case the device has already moved it on, and then pulls frames
 * itself through audio::Mix. The last test leaves the device open and plays in real time.
 */
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/Mixer.h"
#include "support/TestSupport.h"

namespace {

std::string Wav(int format, int bits, int channels, int rate, const std::string& data) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint32_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::string fmt = u16(format) + u16(channels) + u32(rate) + u32(rate * channels * bits / 8) +
                            u16(channels * bits / 8) + u16(bits);
    // The LIST chunk is there to be skipped. Its 3 bytes are followed by a padding byte that its
    // size leaves out, so a reader that ignores padding would look for "data" one byte early.
    const std::string body =
        "WAVEfmt " + u32(16) + fmt + "LIST" + u32(3) + std::string("abc\0", 4) + "data" + u32(data.size()) + data;
    return "RIFF" + u32(body.size()) + body;
}

Ref<AudioClip> Load(const std::string& file) {
    return AudioClip::LoadWAV(AsBytes(file));
}

// A clip that counts up, one step a sample frame, so that positions can be read off the output.
Ref<AudioClip> Ramp(int frames, int channels, int rate) {
    Ref<AudioClip> clip = New<AudioClip>("ramp", frames, channels, rate);
    Array<float> data = Array<float>::OfLength(static_cast<int64_t>(frames) * channels);
    // i / channels is the frame and i % channels the channel: frame 3 of a stereo clip is 0.003 on
    // the left and -0.003 on the right.
    for (int i = 0; i < frames * channels; ++i)
        data.items()[i] = static_cast<float>(i / channels) / 1000.0f * (i % channels == 0 ? 1.0f : -1.0f);
    clip->SetData(data, 0);
    return clip;
}

std::vector<float> MixFrames(int frames) {
    // Samples are interleaved, so with two channels the left sample of frame n is at 2 * n and the
    // right one next to it.
    std::vector<float> out(static_cast<size_t>(frames) * audio::OutputChannels());
    audio::Mix(out.data(), frames);
    return out;
}

} // namespace

TEST(AudioClip, ReadsEachSampleFormat) {
    // Each set holds 0, the highest value, the lowest and a half, as two stereo frames. The
    // lengths are given because the bytes contain zeros, which would end the string.
    const std::string s16 = std::string("\x00\x00\xff\x7f\x00\x80\x00\x40", 8);
    const std::string u8 = std::string("\x80\xff\x00\xc0", 4);
    const std::string s24 = std::string("\x00\x00\x00\xff\xff\x7f\x00\x00\x80\x00\x00\x40", 12);
    float f[] = {0.0f, 1.0f, -1.0f, 0.5f};
    const std::string f32(reinterpret_cast<const char*>(f), sizeof f);
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {{"8-bit", Wav(1, 8, 2, 22050, u8)},
                          {"16-bit", Wav(1, 16, 2, 22050, s16)},
                          {"24-bit", Wav(1, 24, 2, 22050, s24)},
                          {"float", Wav(3, 32, 2, 22050, f32)}};
    for (const Case& c : cases) {
        Ref<AudioClip> clip = Load(c.file);
        EXPECT_EQ(clip->samples(), 2) << c.name;
        EXPECT_EQ(clip->channels(), 2) << c.name;
        EXPECT_EQ(clip->frequency(), 22050) << c.name;
        ASSERT_EQ(clip->data().size(), 4u) << c.name;
        EXPECT_NEAR(clip->data()[0], 0.0f, 1e-6) << c.name;
        // The 8-bit maximum is 127/128, about 0.992, hence the wider tolerance.
        EXPECT_NEAR(clip->data()[1], 1.0f, 1e-2) << c.name;
        EXPECT_NEAR(clip->data()[2], -1.0f, 1e-6) << c.name;
        EXPECT_NEAR(clip->data()[3], 0.5f, 1e-6) << c.name;
    }
    // A truncated data chunk keeps its whole sample frames.
    EXPECT_EQ(Load(Wav(1, 16, 1, 8000, s16).substr(0, 44 + 12 + 5))->samples(), 2);
}

TEST(AudioClip, RefusesWhatIsNoWaveFile) {
    EXPECT_THROW(Load("RIFX\4\0\0\0WAVE"), FormatError);
    EXPECT_THROW(Load(std::string("RIFF\4\0\0\0WAVE", 12)), FormatError);
    EXPECT_THROW(Load(Wav(2, 4, 1, 8000, "")), FormatError);
    EXPECT_THROW(Load(Wav(1, 16, 0, 8000, "")), FormatError);
    EXPECT_THROW(Load(Wav(1, 16, 1, 10, "")), FormatError);
    EXPECT_THROW(New<AudioClip>("x", 10, 9, 8000), ArgumentError);
}

namespace {

class Doubler final : public AudioFilter {
public:
    int buffers = 0;
    int channels = 0;

protected:
    void OnAudioFilterRead(std::span<float> data, int count) override {
        ++buffers;
        channels = count;
        for (float& sample : data)
            sample *= 2.0f;
    }
};

} // namespace

TEST(AudioSource, MixesAtTheOutputRateThroughItsFilters) {
    Ref<SceneObject> object = New<SceneObject>("voice");
    AudioSource& source = *object->AddComponent<AudioSource>();
    source.set_clip(Ramp(4800, 2, 24000)); // half the output's rate: each clip frame lasts two output frames
    source.Play();
    audio::CloseDevice();
    source.set_time(0.0f);
    ASSERT_EQ(audio::OutputChannels(), 2);
    std::vector<float> out = MixFrames(4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.0005f); // halfway between frames 0 and 1
    EXPECT_FLOAT_EQ(out[3], -0.0005f);
    EXPECT_FLOAT_EQ(out[4], 0.001f);
    EXPECT_NEAR(source.time(), 4.0f / 48000.0f, 1e-7);

    Doubler& filter = *object->AddComponent<Doubler>();
    source.set_volume(0.5f);
    // Four output frames have used up two clip frames, so this starts at clip frame 2: 0.002 x 2 x
    // 0.5. These two output frames advance one clip frame more, and with the filter off the next
    // mix starts at 0.003 x 0.5.
    out = MixFrames(2);
    EXPECT_EQ(filter.buffers, 1);
    EXPECT_EQ(filter.channels, 2);
    EXPECT_FLOAT_EQ(out[0], 0.002f); // doubled by the filter, halved by the volume
    filter.set_enabled(false);
    out = MixFrames(2);
    EXPECT_EQ(filter.buffers, 1);
    EXPECT_FLOAT_EQ(out[0], 0.0015f);

    // A filter on another object does not see this source.
    Doubler& other = *New<SceneObject>("other")->AddComponent<Doubler>();
    MixFrames(2);
    EXPECT_EQ(other.buffers, 0);
}

TEST(AudioSource, PausesStopsEndsAndLoops) {
    Ref<SceneObject> object = New<SceneObject>("voice");
    AudioSource& source = *object->AddComponent<AudioSource>();
    source.set_clip(Ramp(100, 1, 48000));
    source.Play();
    audio::CloseDevice();
    source.set_time(0.0f);
    MixFrames(10);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(MixFrames(10)[0], 0.0f);
    EXPECT_NEAR(source.time(), 10.0f / 48000.0f, 1e-7);
    source.UnPause();
    EXPECT_FLOAT_EQ(MixFrames(1)[1], 0.01f); // a mono clip feeds both channels
    // Eleven frames are used up, so index 88 is the clip's last frame, 99, and 89 lies past it.
    // Reaching the end stops the source and rewinds it, as Stop does.
    std::vector<float> tail = MixFrames(100);
    EXPECT_FLOAT_EQ(tail[2 * 88], 0.099f);
    EXPECT_EQ(tail[2 * 89], 0.0f); // past the end: silence
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);

    source.set_loop(true);
    source.Play();
    audio::CloseDevice();
    source.set_time(0.0f);
    std::vector<float> looped = MixFrames(150);
    // Frame 120 of a 100-frame loop is clip frame 20 again.
    EXPECT_FLOAT_EQ(looped[2 * 120], 0.02f);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

TEST(AudioSource, PlaysInRealTimeOnTheDevice) {
    Ref<SceneObject> object = New<SceneObject>("voice");
    AudioSource& source = *object->AddComponent<AudioSource>();
    source.set_clip(New<AudioClip>("silence", 48000, 1, 48000));
    source.Play();
    // The device alone moves the source on here. The clip lasts one second, which leaves it
    // playing when 0.1 s has passed.
    EXPECT_TRUE(test::RunUntil([&] { return source.time() > 0.1f; }));
    EXPECT_TRUE(source.isPlaying());
    Object::DestroyImmediate(object); // unregisters from the mixer while its thread runs
    test::RunFrames(2);
}
