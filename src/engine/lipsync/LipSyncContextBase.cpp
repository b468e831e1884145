/*
 * Ties a lip-sync context to the life of a component and hands out copies of the frame that the
 * audio callback fills. Awake makes the context, OnAudioFilterRead analyses into the shared frame,
 * and OnDestroy frees the context. Where both locks are held, the component's is taken before the
 * library's.
 */
#include "engine/lipsync/LipSyncContextBase.h"

#include <algorithm>

#include "engine/audio/AudioSettings.h"
#include "engine/scene/Frame.h"

namespace {

void InitializeLibrary() {
    lipsync::Initialize(AudioSettings::outputSampleRate(), 1024);
}

const frame::System kStartup(frame::Phase::Startup, "lipsync", &InitializeLibrary);

} // namespace

int LipSyncContextBase::smoothing() const {
    return m_contextId != 0 ? lipsync::GetSmoothing(m_contextId) : m_smoothing;
}

void LipSyncContextBase::set_smoothing(int value) {
    m_smoothing = std::clamp(value, 0, 100);
    if (m_contextId != 0)
        lipsync::SetSmoothing(m_contextId, m_smoothing);
}

Array<float> LipSyncContextBase::visemes() const {
    const lipsync::Frame frame = CurrentFrame();
    return Array<float>(std::vector<float>(frame.visemes.begin(), frame.visemes.end()));
}

float LipSyncContextBase::laughterScore() const {
    return CurrentFrame().laughterScore;
}

lipsync::Frame LipSyncContextBase::CurrentFrame() const {
    std::lock_guard lock(m_lock);
    return m_frame;
}

void LipSyncContextBase::Awake() {
    std::lock_guard lock(m_lock);
    if (m_contextId != 0)
        return;
    m_contextId = lipsync::CreateContext(AudioSettings::outputSampleRate());
    // The id stays 0 if the library refused; the smoothing then remains only in the member.
    if (m_contextId != 0)
        lipsync::SetSmoothing(m_contextId, m_smoothing);
}

void LipSyncContextBase::OnDestroy() {
    // Taking the lock waits for a running audio callback to end; a later one sees id 0 and does
    // nothing.
    std::lock_guard lock(m_lock);
    if (m_contextId != 0)
        lipsync::DestroyContext(m_contextId);
    m_contextId = 0;
}

// The plain context analyses every buffer of its object's sources.
void LipSyncContextBase::OnAudioFilterRead(std::span<float> data, int channels) {
    std::lock_guard lock(m_lock);
    // The frame is input as well as output: smoothing blends the new weights into the previous
    // ones.
    if (m_contextId != 0)
        lipsync::ProcessFrame(m_contextId, data, m_frame, channels == 2);
}
