/*
 * Bakes a clip into a list of mouth-shape frames and looks them up by time. Bake cuts the clip
 * into equal steps, mixes each to mono and feeds them in order through one analyzer, whose filters
 * and history carry over from step to step. The lookups turn a time into an index with the same
 * frame rate.
 */
#include "engine/lipsync/LipSyncSequence.h"

#include <cmath>

#include "core/Error.h"
#include "engine/lipsync/internal/Analyzer.h"

Ref<LipSyncSequence> LipSyncSequence::Bake(AudioClip& clip, float frameRate, int smoothing) {
    // Written as a negated range so that NaN is rejected too.
    if (!(frameRate >= 1.0f && frameRate <= 1000.0f))
        throw ArgumentError("frameRate must be 1 to 1000");
    Ref<LipSyncSequence> sequence = New<LipSyncSequence>();
    sequence->m_name = clip.name();
    sequence->frameRate = frameRate;
    lipsync::Analyzer analyzer(clip.frequency());
    analyzer.smoothing = smoothing;
    const std::vector<float>& data = clip.data();
    const int channels = clip.channels();
    // The clip is read one channel at a time into mono, as the live path sees a mono or stereo buffer.
    const double perFrame = clip.frequency() / static_cast<double>(frameRate);
    // Rounding up keeps a partial last step: 1000 samples at 44100 Hz and 100 frames a second make
    // 441 samples a step and 3 frames, the last from 118 samples.
    const size_t frames = static_cast<size_t>(std::ceil(clip.samples() / perFrame));
    std::vector<float> mono;
    // Declared outside the loop because smoothing needs the previous frame's weights.
    lipsync::Frame frame;
    for (size_t f = 0; f < frames; ++f) {
        const size_t begin = static_cast<size_t>(std::llround(static_cast<double>(f) * perFrame));
        const size_t end = std::min(static_cast<size_t>(std::llround(static_cast<double>(f + 1) * perFrame)),
                                    static_cast<size_t>(clip.samples()));
        mono.clear();
        for (size_t i = begin; i < end; ++i) {
            float sum = 0.0f;
            for (int c = 0; c < channels; ++c)
                sum += data[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            mono.push_back(sum / static_cast<float>(channels));
        }
        analyzer.Process(std::span<const float>(mono), false, 1.0f, frame);
        sequence->m_frames.push_back(frame);
    }
    return sequence;
}

float LipSyncSequence::length() const {
    return static_cast<float>(static_cast<double>(m_frames.size()) / frameRate);
}

const lipsync::Frame* LipSyncSequence::GetFrameAtTime(float time) const {
    // The negated test also turns NaN away.
    if (!(time >= 0.0f))
        return nullptr;
    const double index = std::floor(static_cast<double>(time) * frameRate);
    // Compared as a double before the cast, since a huge or infinite time would not fit in size_t.
    // At 100 frames a second, 0.025 s gives 2.5 and so frame 2.
    if (index >= static_cast<double>(m_frames.size()))
        return nullptr;
    return &m_frames[static_cast<size_t>(index)];
}

Array<float> LipSyncSequence::GetVisemesAtTime(float time) const {
    const lipsync::Frame* frame = GetFrameAtTime(time);
    if (frame == nullptr)
        return nullptr;
    return Array<float>(std::vector<float>(frame->visemes.begin(), frame->visemes.end()));
}
