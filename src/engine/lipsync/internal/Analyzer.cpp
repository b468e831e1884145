#include "engine/lipsync/internal/Analyzer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lipsync {

namespace {

// Levels in dBFS at which the voice counts as absent and as fully present.
constexpr float kQuietDb = -50.0f;
constexpr float kLoudDb = -15.0f;
constexpr float kPi = 3.14159265f;

enum class Kind { LowPass, BandPass, HighPass };

float Activity(float level) {
    if (level <= 0.0f)
        return 0.0f;
    const float db = 20.0f * std::log10(level);
    return std::clamp((db - kQuietDb) / (kLoudDb - kQuietDb), 0.0f, 1.0f);
}

} // namespace

float Analyzer::Biquad::Step(float x) {
    const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = std::isfinite(y) ? y : 0.0f;
    return y1;
}

namespace {

// The filter coefficients of R. Bristow-Johnson, "Cookbook formulae for audio EQ biquad filter coefficients"; the
// band-pass has a peak gain of 0 dB.
void Design(Analyzer::Biquad& filter, Kind kind, float hertz, float q, int sampleRate) {
    const float w = 2.0f * kPi * std::min(hertz, 0.45f * static_cast<float>(sampleRate)) / sampleRate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    const float a0 = 1.0f + alpha;
    float b0, b1, b2;
    switch (kind) {
    case Kind::LowPass:
        b0 = (1.0f - c) / 2.0f, b1 = 1.0f - c, b2 = b0;
        break;
    case Kind::HighPass:
        b0 = (1.0f + c) / 2.0f, b1 = -(1.0f + c), b2 = b0;
        break;
    default:
        b0 = alpha, b1 = 0.0f, b2 = -alpha;
        break;
    }
    filter.b0 = b0 / a0;
    filter.b1 = b1 / a0;
    filter.b2 = b2 / a0;
    filter.a1 = -2.0f * c / a0;
    filter.a2 = (1.0f - alpha) / a0;
}

} // namespace

// The bands: below 400 Hz, 400 Hz to 1 kHz, 1 to 2.5 kHz, 2.5 to 5 kHz and above 5 kHz; each band-pass sits at the
// geometric middle of its band with Q = centre / width.
Analyzer::Analyzer(int sampleRate) {
    Design(m_bands[0], Kind::LowPass, 400.0f, 0.7071f, sampleRate);
    Design(m_bands[1], Kind::BandPass, 632.0f, 632.0f / 600.0f, sampleRate);
    Design(m_bands[2], Kind::BandPass, 1581.0f, 1581.0f / 1500.0f, sampleRate);
    Design(m_bands[3], Kind::BandPass, 3536.0f, 3536.0f / 2500.0f, sampleRate);
    Design(m_bands[4], Kind::HighPass, 5000.0f, 0.7071f, sampleRate);
}

// Each band filter runs over the mono signal and the energy of its output is summed over the buffer; the level is
// the signal's own.
template <class Sample>
void Analyzer::Process(std::span<const Sample> samples, bool stereo, float scale, Frame& frame) {
    std::array<double, kBands> energy{};
    double signal = 0.0;
    const size_t step = stereo ? 2 : 1;
    const size_t count = samples.size() / step;
    for (size_t i = 0; i < count; ++i) {
        float x = static_cast<float>(samples[i * step]) * scale;
        if (stereo)
            x = (x + static_cast<float>(samples[i * step + 1]) * scale) * 0.5f;
        if (!std::isfinite(x))
            x = 0.0f;
        signal += static_cast<double>(x) * x;
        for (int b = 0; b < kBands; ++b) {
            const float band = m_bands[b].Step(x);
            energy[b] += static_cast<double>(band) * band;
        }
    }
    Finish(energy, signal, count, frame);
}

void Analyzer::Finish(const std::array<double, kBands>& energy, double signal, size_t count, Frame& frame) {
    if (count == 0)
        return;
    const double total = std::accumulate(energy.begin(), energy.end(), 0.0);
    const float level = static_cast<float>(std::sqrt(signal / static_cast<double>(count)));
    const float voiced = Activity(level);
    // A sharp fall of the level is the lips closing on a stop consonant.
    const float fall =
        m_previousLevel > 0.0f ? std::clamp((m_previousLevel - level) / m_previousLevel, 0.0f, 1.0f) : 0.0f;
    m_previousLevel = level;

    std::array<float, kBands> share{};
    for (int b = 0; b < kBands; ++b)
        share[b] = total > 0.0 ? static_cast<float>(energy[b] / total) : 0.0f;

    std::array<float, kVisemeCount> target{};
    target[static_cast<int>(Viseme::Rest)] = 1.0f - voiced;
    target[static_cast<int>(Viseme::Closed)] = voiced * fall;
    const float shaped = voiced * (1.0f - fall);
    target[static_cast<int>(Viseme::Round)] = shaped * share[0];
    target[static_cast<int>(Viseme::Open)] = shaped * share[1];
    target[static_cast<int>(Viseme::Wide)] = shaped * share[2];
    target[static_cast<int>(Viseme::Teeth)] = shaped * share[3];
    target[static_cast<int>(Viseme::Hiss)] = shaped * share[4];

    const float keep = static_cast<float>(std::clamp(smoothing, 0, 100)) / 100.0f;
    for (int v = 0; v < kVisemeCount; ++v)
        frame.visemes[v] = keep * frame.visemes[v] + (1.0f - keep) * target[v];

    // Laughter: a voice that pulses in bursts, with breath in the upper bands. The score is the spread of the level
    // over the last buffers relative to its mean, from 0.3 (steady speech) to 1, weighed by the breathy share.
    m_levels[m_levelAt] = level;
    m_levelAt = (m_levelAt + 1) % kHistory;
    const float mean = std::accumulate(m_levels.begin(), m_levels.end(), 0.0f) / kHistory;
    float variance = 0.0f;
    for (float value : m_levels)
        variance += (value - mean) * (value - mean);
    const float spread = mean > 0.0f ? std::sqrt(variance / kHistory) / mean : 0.0f;
    const float breath = std::clamp(2.0f * (share[2] + share[3] + share[4]), 0.0f, 1.0f);
    const float laughter = std::clamp((spread - 0.3f) / 0.7f, 0.0f, 1.0f) * breath * Activity(mean);
    frame.laughterScore = keep * frame.laughterScore + (1.0f - keep) * laughter;
}

template void Analyzer::Process(std::span<const float>, bool, float, Frame&);
template void Analyzer::Process(std::span<const int16_t>, bool, float, Frame&);

} // namespace lipsync
