/*
 * Feeds generated tones to the lip-sync analyser and checks which mouth shape comes out strongest,
 * then bakes a whole clip into a sequence that is asked by time. Tone makes the samples, Analyse
 * sends them through a context of its own in blocks, and Strongest reduces the resulting weights
 * to one shape. Because each analysis has a fresh context, no smoothing state passes from one to
 * the next.
 */
#include <cmath>
#include <vector>

#include "engine/lipsync/LipSync.h"
#include "engine/lipsync/LipSyncSequence.h"
#include "support/TestSupport.h"

namespace {

constexpr int kRate = 48000;

// A full cycle takes kRate / hertz samples, so 150 Hz repeats every 320.
std::vector<float> Tone(float hertz, int frames, float amplitude = 0.5f) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[i] = amplitude * std::sin(2.0f * 3.14159265f * hertz * static_cast<float>(i) / kRate);
    return samples;
}

// The comparison is strict, so a tie goes to the lower index.
Viseme Strongest(const lipsync::Frame& frame) {
    int best = 0;
    for (int v = 1; v < lipsync::kVisemeCount; ++v)
        if (frame.visemes[v] > frame.visemes[best])
            best = v;
    return static_cast<Viseme>(best);
}

// Returns the weights of the last block only. Samples beyond the last full 1024 are left out, and
// fewer than 1024 give back an untouched frame. In stereo a block holds 512 samples for each side.
lipsync::Frame Analyse(const std::vector<float>& samples, bool stereo = false, int smoothing = 0) {
    const uint32_t context = lipsync::CreateContext(kRate);
    EXPECT_NE(context, 0u);
    lipsync::SetSmoothing(context, smoothing);
    lipsync::Frame frame;
    // 8192 samples make eight blocks.
    for (size_t at = 0; at + 1024 <= samples.size(); at += 1024)
        EXPECT_EQ(lipsync::ProcessFrame(context, std::span(samples).subspan(at, 1024), frame, stereo),
                  lipsync::Result::Success);
    lipsync::DestroyContext(context);
    return frame;
}

} // namespace

TEST(LipSync, EachBandGivesItsMouthShape) {
    ASSERT_EQ(lipsync::InitializationResult(), lipsync::Result::Success);
    const struct {
        float hertz;
        Viseme shape;
    } cases[] = {
        {150, Viseme::Round}, {650, Viseme::Open}, {1600, Viseme::Wide}, {3500, Viseme::Teeth}, {9000, Viseme::Hiss}};
    for (const auto& c : cases) {
        const lipsync::Frame frame = Analyse(Tone(c.hertz, 8192));
        EXPECT_EQ(Strongest(frame), c.shape) << c.hertz << " Hz";
        float sum = 0.0f;
        for (float weight : frame.visemes)
            sum += weight;
        // The weights are shares of one whole, whatever the tone.
        EXPECT_NEAR(sum, 1.0f, 1e-4) << c.hertz << " Hz";
    }
    EXPECT_EQ(Analyse(std::vector<float>(8192, 0.0f)).visemes[0], 1.0f);
    // Quiet speech opens the mouth less than loud.
    EXPECT_LT(Analyse(Tone(650, 8192, 0.01f)).visemes[static_cast<int>(Viseme::Open)],
              Analyse(Tone(650, 8192, 0.5f)).visemes[static_cast<int>(Viseme::Open)]);
}

TEST(LipSync, StereoIsMixedDownAndShortSamplesMatchFloats) {
    // Left and right in opposite phase cancel when read as stereo; read as one channel they alternate in sign, a
    // tone at half the rate.
    std::vector<float> opposite = Tone(300, 8192);
    for (size_t i = 1; i < opposite.size(); i += 2)
        opposite[i] = -opposite[i - 1];
    EXPECT_EQ(Strongest(Analyse(opposite, true)), Viseme::Rest);
    EXPECT_EQ(Strongest(Analyse(opposite, false)), Viseme::Hiss);

    const std::vector<float> tone = Tone(650, 1024);
    std::vector<int16_t> shorts(tone.size());
    // Rounding to 16 bits moves a sample by at most about 0.000015, far below the 0.001 allowed
    // between the two results.
    for (size_t i = 0; i < tone.size(); ++i)
        shorts[i] = static_cast<int16_t>(std::lround(tone[i] * 32767.0f));
    const uint32_t context = lipsync::CreateContext(kRate);
    lipsync::SetSmoothing(context, 0);
    lipsync::Frame fromShorts;
    lipsync::ProcessFrame(context, std::span<const int16_t>(shorts), fromShorts, false);
    const lipsync::Frame fromFloats = Analyse(tone);
    for (int v = 0; v < lipsync::kVisemeCount; ++v)
        EXPECT_NEAR(fromShorts.visemes[v], fromFloats.visemes[v], 1e-3f) << v;
    lipsync::DestroyContext(context);
    // The id is a plain number that outlives its context, so later calls must recognise it as
    // stale: one answers with an error, the other with -1.
    EXPECT_EQ(lipsync::ProcessFrame(context, std::span<const int16_t>(shorts), fromShorts, false),
              lipsync::Result::InvalidContext);
    EXPECT_EQ(lipsync::GetSmoothing(context), -1);
}

TEST(LipSync, SmoothingKeepsAShareOfThePreviousFrame) {
    const std::vector<float> tone = Tone(650, 1024);
    const int open = static_cast<int>(Viseme::Open);
    const float sharp = Analyse(tone, false, 0).visemes[open];
    // A single block is sent, so the previous frame is the context's initial one with no weight on
    // this shape: 0.7 * 0 + 0.3 * sharp. At 100 nothing of the new block gets through and the
    // weight stays 0.
    EXPECT_NEAR(Analyse(tone, false, 70).visemes[open], 0.3f * sharp, 1e-5);
    EXPECT_EQ(Analyse(tone, false, 100).visemes[open], 0.0f);
}

TEST(LipSyncSequence, BakesAClipAndAnswersByTime) {
    // Half a second of silence, then half a second of a low tone.
    Ref<AudioClip> clip = New<AudioClip>("line", kRate, 1, kRate);
    std::vector<float> tone = Tone(150, kRate);
    std::fill(tone.begin(), tone.begin() + kRate / 2, 0.0f);
    clip->SetData(Array<float>(tone), 0);
    Ref<LipSyncSequence> sequence = LipSyncSequence::Bake(*clip, 50.0f);
    // One second at 50 frames a second gives 50 frames of 960 samples. Time 0.25 falls in the
    // silent half and 0.9 in the tone.
    EXPECT_EQ(sequence->frameCount(), 50);
    EXPECT_FLOAT_EQ(sequence->length(), 1.0f);
    EXPECT_EQ(Strongest(*sequence->GetFrameAtTime(0.25f)), Viseme::Rest);
    EXPECT_EQ(Strongest(*sequence->GetFrameAtTime(0.9f)), Viseme::Round);
    // Valid times run from 0 up to but not including the length, so exactly 1.0 has no frame.
    EXPECT_EQ(sequence->GetFrameAtTime(-0.01f), nullptr);
    EXPECT_EQ(sequence->GetFrameAtTime(1.0f), nullptr);
    EXPECT_FALSE(sequence->GetVisemesAtTime(1.5f));
    EXPECT_THROW(LipSyncSequence::Bake(*clip, 0.0f), ArgumentError);
}
