#pragma once

#include <atomic>

#include "engine/lipsync/LipSyncContextBase.h"
#include "engine/lipsync/LipSyncSequence.h"

/// Feeds a character's mouth-shape frame while a voice line plays on its audio source: canned (the default) copies,
/// each frame, the baked sequence's frame at the source's playback time; live analyses the source's samples on the
/// audio thread. It makes no analysis context of its own, so live mode writes a frame only where one was made.
/// The flags and the gain are read by the audio thread.
class LipSyncAudioFilter : public LipSyncContextBase {
public:
    PROPERTY bool isPlayed() const;
    PROPERTY void set_isPlayed(bool value);
    PROPERTY bool isPaused() const;
    PROPERTY void set_isPaused(bool value);
    /// Silences the source's output after the live analysis.
    PROPERTY bool audioLoopback() const;
    PROPERTY void set_audioLoopback(bool value);
    PROPERTY bool useCanned() const;
    PROPERTY void set_useCanned(bool value);
    /// Factor on every sample before the live analysis.
    PROPERTY float gain() const;
    PROPERTY void set_gain(float value);
    /// Smoothing that live mode keeps on the context.
    int smoothAmount = 70;
    std::string voiceMark;
    Ref<LipSyncSequence> currentSequence;

    /// Enables the component and starts feeding; the audio itself is started by the caller.
    void Play();
    void Pause();
    void UnPause();
    /// Disables the component and stops feeding.
    void Stop();

    /// The live path for one buffer of interleaved samples.
    void ProcessAudioSamples(const Array<float>& data, int channels);
    void PreprocessAudioSamples(const Array<float>& data, int channels);
    void ProcessAudioSamplesRaw(const Array<float>& data, int channels);
    void ProcessAudioSamplesRaw(const Array<int16_t>& data, int channels);
    void PostprocessAudioSamples(const Array<float>& data, int channels);

protected:
    void Awake() override;
    void Update() override;
    NATIVE_ONLY void OnAudioFilterRead(std::span<float> data, int channels) override;

private:
    NATIVE_ONLY void Live(std::span<float> data, int channels);
    NATIVE_ONLY void Analyse(std::span<const float> data, int channels);

    std::atomic<bool> m_isPlayed = false;
    std::atomic<bool> m_isPaused = false;
    std::atomic<bool> m_audioLoopback = false;
    std::atomic<bool> m_useCanned = true;
    std::atomic<float> m_gain = 1.0f;
};
