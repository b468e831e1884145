#pragma once

#include <array>
#include <cstdint>
#include <span>

/// The mouth shapes that the analysis weighs, in the order of a frame's weights.
enum class Viseme {
    /// Mouth at rest: silence.
    Rest = 0,
    /// Lips pressed: the fall of the voice into a stop.
    Closed = 1,
    /// Lower lip on the teeth: the band of 2.5 to 5 kHz.
    Teeth = 2,
    /// Teeth together: hissing above 5 kHz.
    Hiss = 3,
    /// Jaw open: the band of 400 Hz to 1 kHz.
    Open = 4,
    /// Lips spread: the band of 1 to 2.5 kHz.
    Wide = 5,
    /// Lips rounded: below 400 Hz.
    Round = 6,
};

/// The analysis of voice samples into mouth shapes; see docs/lip-sync.md. Contexts may be used from any thread:
/// each keeps its own analysis state, and the library serialises calls on one context.
namespace lipsync {

constexpr int kVisemeCount = 7;

/// Weights in [0, 1] that sum to 1, and a laughter score in [0, 1].
struct Frame {
    std::array<float, kVisemeCount> visemes{1.0f};
    float laughterScore = 0.0f;
};

enum class Result { Success, NotInitialized, InvalidContext, InvalidArgument };

/// Library-wide set-up; the engine runs it at start-up with the output's rate.
Result Initialize(int sampleRate, int bufferSize);
Result InitializationResult();

/// 0 when the library is not initialised or the rate is out of range (1000 to 192000 Hz).
uint32_t CreateContext(int sampleRate);
void DestroyContext(uint32_t context);

/// Smoothing from 0 (none) to 100 (frozen): the share of the previous frame kept in each new one.
Result SetSmoothing(uint32_t context, int amount);
/// -1 for an unknown context.
int GetSmoothing(uint32_t context);

/// Analyses one buffer of interleaved samples, mono or (`stereo`) two channels to a sample frame, into `frame`.
Result ProcessFrame(uint32_t context, std::span<const float> samples, Frame& frame, bool stereo);
Result ProcessFrame(uint32_t context, std::span<const int16_t> samples, Frame& frame, bool stereo);

void CopyFrame(const Frame& from, Frame& to);

} // namespace lipsync
