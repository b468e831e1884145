/*
 * Runs the filter with no lip-sync context, so the tests cover what it does to samples and flags,
 * not the analysis of speech. Each test, and each row of the table, attaches a fresh source and
 * filter to one object, sets the switches and calls the filter directly.
 */
#include "host/characters/LipSyncAudioFilter.h"
#include "engine/audio/internal/Mixer.h"
#include "support/TestSupport.h"

namespace {

// Members initialise in declaration order, so `object` has to stay first: both components are
// attached to it, the source before the filter that picks it up.
struct Voice {
    Ref<SceneObject> object = New<SceneObject>("voice");
    AudioSource& source = *object->AddComponent<AudioSource>();
    LipSyncAudioFilter& filter = *object->AddComponent<LipSyncAudioFilter>();
};

Array<float> Buffer() {
    return Array<float>({0.25f, -0.5f, 0.125f, 0.0f});
}

} // namespace

TEST(LipSyncAudioFilter, TakesItsObjectsSourceAndMakesNoContext) {
    Voice voice;
    EXPECT_EQ(voice.filter.audioSource.get(), &voice.source);
    EXPECT_EQ(voice.filter.contextId(), 0u);
    EXPECT_TRUE(voice.filter.useCanned());
    EXPECT_EQ(voice.filter.gain(), 1.0f);
    EXPECT_EQ(voice.filter.smoothAmount, 70);
}

TEST(LipSyncAudioFilter, TheLivePathScalesSilencesOrPassesTheBuffer) {
    const struct {
        const char* name;
        bool canned, played, paused, loopback;
        float factor; // what the output is of the input
    } cases[] = {
        {"live, gain 2", false, true, false, false, 2.0f}, {"live, loopback", false, true, false, true, 0.0f},
        {"live, paused", false, true, true, false, 1.0f},  {"live, stopped", false, false, false, false, 1.0f},
        {"canned", true, true, false, true, 1.0f},
    };
    for (const auto& c : cases) {
        Voice voice;
        // Gain 2 is set in every row, so a factor of 1 shows that the gain was left out, not that
        // it was neutral.
        voice.filter.set_gain(2.0f);
        voice.filter.set_useCanned(c.canned);
        voice.filter.set_isPlayed(c.played);
        voice.filter.set_isPaused(c.paused);
        voice.filter.set_audioLoopback(c.loopback);
        // The filter writes through the const array, so the expected values come from a second,
        // fresh Buffer().
        const Array<float> buffer = Buffer();
        voice.filter.ProcessAudioSamples(buffer, 2);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(buffer[i], Buffer()[i] * c.factor) << c.name;
        // Without a context nothing is analysed: the frame stays at rest.
        EXPECT_EQ(voice.filter.CurrentFrame().visemes[0], 1.0f) << c.name;
    }
    Voice voice;
    voice.filter.set_gain(3.0f);
    const Array<float> buffer = Buffer();
    // Preprocessing scales -0.5 by 3 to -1.5; postprocessing leaves that alone until loopback is
    // on, then clears it.
    voice.filter.PreprocessAudioSamples(buffer, 1);
    EXPECT_EQ(buffer[1], -1.5f);
    voice.filter.PostprocessAudioSamples(buffer, 6);
    EXPECT_EQ(buffer[1], -1.5f);
    voice.filter.set_audioLoopback(true);
    voice.filter.PostprocessAudioSamples(buffer, 6);
    EXPECT_EQ(buffer[1], 0.0f);
    EXPECT_THROW(voice.filter.ProcessAudioSamples(buffer, 0), ArgumentError);
}

TEST(LipSyncAudioFilter, PlayPauseAndStopSetTheFlagsAndTheSwitch) {
    Voice voice;
    voice.filter.Stop();
    EXPECT_FALSE(voice.filter.enabled());
    voice.filter.Play();
    EXPECT_TRUE(voice.filter.enabled());
    EXPECT_TRUE(voice.filter.isPlayed());
    voice.filter.Pause();
    EXPECT_TRUE(voice.filter.isPaused());
    voice.filter.UnPause();
    EXPECT_FALSE(voice.filter.isPaused());
    // Pausing first lets Stop show that it clears this flag too.
    voice.filter.Pause();
    voice.filter.Stop();
    EXPECT_FALSE(voice.filter.enabled());
    EXPECT_FALSE(voice.filter.isPlayed());
    EXPECT_FALSE(voice.filter.isPaused());
}
