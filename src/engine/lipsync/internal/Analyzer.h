#pragma once

#include <array>
#include <span>

#include "engine/lipsync/LipSync.h"

namespace lipsync {

/// The analysis state of one context: the band filters, the previous level and the level history for laughter.
class Analyzer {
public:
    explicit Analyzer(int sampleRate);

    int smoothing = 70;

    /// Analyses one buffer of interleaved samples, each multiplied by `scale`, into `frame`.
    template <class Sample>
    void Process(std::span<const Sample> samples, bool stereo, float scale, Frame& frame);

    static constexpr int kBands = 5;

    /// A second-order section (direct form I).
    struct Biquad {
        float b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        float Step(float x);
    };

private:
    static constexpr int kHistory = 32;

    void Finish(const std::array<double, kBands>& energy, double signal, size_t count, Frame& frame);

    std::array<Biquad, kBands> m_bands{};
    float m_previousLevel = 0.0f;
    std::array<float, kHistory> m_levels{};
    int m_levelAt = 0;
};

} // namespace lipsync
