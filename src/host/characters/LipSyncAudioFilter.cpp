/*
 * Fills the mouth-shape frame from one of two sources. In canned mode the per-frame update copies
 * the baked frame at the audio source's time; in live mode the audio callback scales the buffer,
 * analyses it and may then silence it. Both paths write `m_frame` under `m_lock`, because they run
 * on different threads, while the flags and the gain are atomics read without it. The public
 * sample methods check the channel count and then run the whole live path or one stage of it.
 */
#include "host/characters/LipSyncAudioFilter.h"

#include "core/Error.h"

namespace {

void CheckChannels(int channels) {
    if (channels < 1)
        throw ArgumentError("channels must be at least 1");
}

void Scale(std::span<float> data, float factor) {
    for (float& sample : data)
        sample *= factor;
}

} // namespace

bool LipSyncAudioFilter::isPlayed() const {
    return m_isPlayed;
}

void LipSyncAudioFilter::set_isPlayed(bool value) {
    m_isPlayed = value;
}

bool LipSyncAudioFilter::isPaused() const {
    return m_isPaused;
}

void LipSyncAudioFilter::set_isPaused(bool value) {
    m_isPaused = value;
}

bool LipSyncAudioFilter::audioLoopback() const {
    return m_audioLoopback;
}

void LipSyncAudioFilter::set_audioLoopback(bool value) {
    m_audioLoopback = value;
}

bool LipSyncAudioFilter::useCanned() const {
    return m_useCanned;
}

void LipSyncAudioFilter::set_useCanned(bool value) {
    m_useCanned = value;
}

float LipSyncAudioFilter::gain() const {
    return m_gain;
}

void LipSyncAudioFilter::set_gain(float value) {
    m_gain = value;
}

void LipSyncAudioFilter::Play() {
    set_enabled(true);
    m_isPlayed = true;
    m_isPaused = false;
}

void LipSyncAudioFilter::Pause() {
    // Leaves `m_isPlayed` and the enabled state alone, so `UnPause` is enough to go on.
    m_isPaused = true;
}

void LipSyncAudioFilter::UnPause() {
    m_isPaused = false;
}

void LipSyncAudioFilter::Stop() {
    set_enabled(false);
    m_isPlayed = false;
    m_isPaused = false;
}

// Takes the place of the context's creation: no analysis context is made here.
void LipSyncAudioFilter::Awake() {
    if (!audioSource)
        audioSource = GetComponent<AudioSource>();
}

void LipSyncAudioFilter::Update() {
    if (m_useCanned) {
        // Each of these exits leaves the last copied frame in `m_frame`.
        if (!m_isPlayed || m_isPaused || !audioSource || !audioSource->isPlaying() || !currentSequence)
            return;
        const lipsync::Frame* frame = currentSequence->GetFrameAtTime(audioSource->time());
        if (frame == nullptr)
            return;
        std::lock_guard lock(m_lock);
        lipsync::CopyFrame(*frame, m_frame);
        return;
    }
    // Reached in live mode only. The value is pushed just when it differs, so a changed
    // `smoothAmount` gets to the context on the next update.
    if (m_contextId != 0 && lipsync::InitializationResult() == lipsync::Result::Success &&
        lipsync::GetSmoothing(m_contextId) != smoothAmount)
        set_smoothing(smoothAmount);
}

void LipSyncAudioFilter::OnAudioFilterRead(std::span<float> data, int channels) {
    if (!m_useCanned)
        Live(data, channels);
}

void LipSyncAudioFilter::Live(std::span<float> data, int channels) {
    // `audioSource` is set on the main thread before the first buffer; the audio thread only tests it.
    if (m_useCanned || lipsync::InitializationResult() != lipsync::Result::Success || !audioSource || !m_isPlayed ||
        m_isPaused)
        return;
    // The gain is written into the buffer itself, so it changes what is heard as well as what is
    // analysed. Silencing has to wait until the analysis has read the samples.
    Scale(data, m_gain);
    Analyse(data, channels);
    if (m_audioLoopback)
        Scale(data, 0.0f);
}

void LipSyncAudioFilter::Analyse(std::span<const float> data, int channels) {
    std::lock_guard lock(m_lock);
    // The state is tested here again because `ProcessAudioSamplesRaw` does not pass through
    // `Live`; for the same reason raw samples are analysed even while paused or not played.
    if (!m_useCanned && m_contextId != 0 && lipsync::InitializationResult() == lipsync::Result::Success)
        lipsync::ProcessFrame(m_contextId, data, m_frame, channels == 2);
}

void LipSyncAudioFilter::ProcessAudioSamples(const Array<float>& data, int channels) {
    CheckChannels(channels);
    Live(data.items(), channels);
}

void LipSyncAudioFilter::PreprocessAudioSamples(const Array<float>& data, int channels) {
    CheckChannels(channels);
    Scale(data.items(), m_gain);
}

void LipSyncAudioFilter::ProcessAudioSamplesRaw(const Array<float>& data, int channels) {
    CheckChannels(channels);
    Analyse(data.items(), channels);
}

void LipSyncAudioFilter::ProcessAudioSamplesRaw(const Array<int16_t>& data, int channels) {
    CheckChannels(channels);
    std::lock_guard lock(m_lock);
    if (!m_useCanned && m_contextId != 0 && lipsync::InitializationResult() == lipsync::Result::Success)
        lipsync::ProcessFrame(m_contextId, std::span<const int16_t>(data.items()), m_frame, channels == 2);
}

void LipSyncAudioFilter::PostprocessAudioSamples(const Array<float>& data, int channels) {
    CheckChannels(channels);
    if (m_audioLoopback)
        Scale(data.items(), 0.0f);
}
