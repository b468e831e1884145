/*
 * Builds a water surface as a sum of waves by inverse Fourier transform. The constructor works out
 * what does not depend on time: a coefficient pair per wave and a table of frequencies. `Compute`
 * then turns the phases to the given time, fills three spectra from them and transforms these in
 * place into surfaces. The reading methods only combine those surfaces, so they show the last
 * `Compute`.
 */
#include "engine/water/WaveField.h"

#include <kiss_fftnd.h>

#include <cstdlib>
#include <new>
#include <numbers>

#include "core/Error.h"
#include "engine/water/internal/WaveSpectrum.h"

namespace fftwater {
namespace {

using Complex = std::complex<float>;
constexpr double kTurn = 2.0 * std::numbers::pi;

// Runs while the first member is initialised, so the division by the length and the transform plan
// after it see only checked values.
const WaveParameters& Validated(const WaveParameters& parameters) {
    parameters.Validate();
    return parameters;
}

void* NewInversePlan(int size) {
    const int dimensions[] = {size, size};
    // The third argument asks for the inverse transform, which the library leaves unscaled, so the
    // result is the plain sum of the waves. With no buffer given, the library allocates the plan
    // itself, which is why the owner releases it with `std::free`.
    void* plan = kiss_fftnd_alloc(dimensions, 2, 1, nullptr, nullptr);
    if (!plan)
        throw std::bad_alloc();
    return plan;
}

/// Without the recovery of infinities that makes the standard operator slow.
Complex Times(Complex a, Complex b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

/// The two samples around a coordinate, and how far it lies from the first toward the second.
struct Neighbours {
    size_t first;
    size_t second;
    float blend;
};

// Wraps a coordinate counted in tiles onto the grid. With a size of 64, -0.25 becomes the share
// 0.75 and lands on sample 48, while 0.995 gives position 63.68, which lies between samples 63 and
// 0 with a blend of 0.68.
Neighbours NeighboursOf(float tiles, int size) {
    float share = tiles - std::floor(tiles);
    // Also catches a coordinate that is not finite.
    if (!(share < 1.0f))
        share = 0.0f;
    const float position = share * static_cast<float>(size);
    // Rounding can lift the product to `size` itself; the limit keeps the index inside the grid,
    // and the blend of 1 then picks sample 0.
    const int first = std::min(static_cast<int>(position), size - 1);
    return {static_cast<size_t>(first), static_cast<size_t>(first + 1 == size ? 0 : first + 1),
            position - static_cast<float>(first)};
}

template <class Texel>
void Fill(std::span<Vector4> texels, size_t count, Texel texelAt) {
    if (texels.size() != count)
        throw RangeError("a water texture must be as large as the wave grid");
    for (size_t index = 0; index < count; ++index)
        texels[index] = texelAt(index);
}

} // namespace

WaveField::WaveField(const WaveParameters& parameters)
    : m_parameters(Validated(parameters)), m_tilesPerMetre(1.0f / parameters.length),
      m_plan(NewInversePlan(parameters.size), &std::free) {
    BuildWaves();
    m_phases.resize(m_frequencies.size());
    for (std::vector<Complex>* field : {&m_heights, &m_shifts, &m_slopes})
        field->resize(m_waves.size());
}

void WaveField::BuildWaves() {
    const int n = size();
    // The highest frequency of an even grid has no mirror image to keep the surface real, so it stays empty.
    const int highest = (n - 1) / 2;
    // Frequency depends only on the length of the wave vector, so one quarter of the grid is
    // enough: a size of 8 needs 16 entries for its 64 waves.
    for (int z = 0; z <= highest; ++z) {
        for (int x = 0; x <= highest; ++x)
            m_frequencies.push_back(std::sqrt(m_parameters.gravity * WaveNumber(m_parameters, std::hypot(x, z))));
    }
    m_waves.resize(static_cast<size_t>(n) * n);
    for (int z = -highest; z <= highest; ++z) {
        for (int x = -highest; x <= highest; ++x) {
            const Complex along = WaveAmplitude(m_parameters, x, z);
            const Complex against = std::conj(WaveAmplitude(m_parameters, -x, -z));
            // Negative indices wrap to the far end, where the transform expects them: with a size
            // of 8, x = -1 and z = -2 go to column 7 of row 6. Adding the mirrored wave's
            // conjugate makes opposite entries conjugates of each other, which keeps the
            // transformed height real.
            m_waves[(z + n) % n * n + (x + n) % n] = {
                .cosine = along + against,
                .sine = Times({0.0f, 1.0f}, against - along),
                .kx = static_cast<float>(WaveNumber(m_parameters, x)),
                .kz = static_cast<float>(WaveNumber(m_parameters, z)),
                .k = static_cast<float>(WaveNumber(m_parameters, std::hypot(x, z))),
                .phase = static_cast<uint32_t>(std::abs(z) * (highest + 1) + std::abs(x)),
            };
        }
    }
}

void WaveField::Compute(float time, float period) {
    if (!std::isfinite(time) || !std::isfinite(period))
        throw ArgumentError("the water's time and period must be finite");
    AdvancePhases(time, period);
    FillSpectra();
    for (std::vector<Complex>* field : {&m_heights, &m_shifts, &m_slopes}) {
        // `std::complex<float>` stores its real part and then its imaginary part, the layout that
        // the library's float samples have.
        auto* values = reinterpret_cast<kiss_fft_cpx*>(field->data());
        kiss_fftnd(static_cast<kiss_fftnd_cfg>(m_plan.get()), values, values);
    }
}

void WaveField::AdvancePhases(double time, double period) {
    for (size_t index = 0; index < m_phases.size(); ++index) {
        double perSecond = m_frequencies[index] / kTurn;
        // Rounds to whole turns per period: 0.23 turns a second over 10 seconds is 2.3 turns,
        // which becomes 2, or 0.2 a second. A wave that makes less than half a turn in the period
        // stands still.
        if (period > 0.0)
            perSecond = std::round(perSecond * period) / period;
        // Whole turns are dropped in double precision, so the waves stay smooth after hours.
        const double turns = perSecond * time;
        const auto angle = static_cast<float>(kTurn * (turns - std::floor(turns)));
        m_phases[index] = {std::cos(angle), std::sin(angle)};
    }
}

// Packs two real surfaces into each spectrum as first + i x second, so one transform returns the
// first in the real part and the second in the imaginary part. This works only while both spectra
// keep the conjugate symmetry from `BuildWaves`.
void WaveField::FillSpectra() {
    for (size_t index = 0; index < m_waves.size(); ++index) {
        const Wave& wave = m_waves[index];
        const Complex phase = m_phases[wave.phase];
        const Complex height = wave.cosine * phase.real() + wave.sine * phase.imag();
        const Complex slope = Times({-wave.kz, wave.kx}, height);
        m_heights[index] = Times({1.0f, wave.k}, height);
        m_slopes[index] = slope;
        // Water moves up the slope, toward the crest.
        m_shifts[index] = wave.k > 0.0f ? slope / wave.k : Complex();
    }
}

Vector3 WaveField::OffsetAt(size_t index) const {
    return {m_shifts[index].real(), m_heights[index].real(), m_shifts[index].imag()};
}

Vector3 WaveField::NormalAt(size_t index) const {
    // A slope of 0.75 along x gives (-0.75, 1, 0), of length 1.25, and so the normal (-0.6, 0.8,
    // 0). The 1 keeps the length from ever being zero.
    const Vector3 direction(-m_slopes[index].real(), 1.0f, -m_slopes[index].imag());
    return direction * (1.0f / direction.magnitude());
}

Vector3 WaveField::Offset(float x, float z) const {
    const Neighbours column = NeighboursOf(x * m_tilesPerMetre, size());
    const Neighbours row = NeighboursOf(z * m_tilesPerMetre, size());
    const auto alongRow = [&](size_t index) {
        const size_t start = index * size();
        return Vector3::LerpUnclamped(OffsetAt(start + column.first), OffsetAt(start + column.second), column.blend);
    };
    return Vector3::LerpUnclamped(alongRow(row.first), alongRow(row.second), row.blend);
}

void WaveField::WriteHeightNormals(std::span<Vector4> texels) const {
    Fill(texels, m_waves.size(), [this](size_t index) {
        const Vector3 normal = NormalAt(index);
        return Vector4(normal.x, m_heights[index].real(), normal.z, m_heights[index].imag());
    });
}

void WaveField::WriteNormals(std::span<Vector4> texels) const {
    Fill(texels, m_waves.size(), [this](size_t index) -> Vector4 { return NormalAt(index); });
}

void WaveField::WriteOffsets(std::span<Vector4> texels) const {
    Fill(texels, m_waves.size(), [this](size_t index) -> Vector4 { return OffsetAt(index); });
}

void WaveField::WriteGradientsAndJacobians(std::span<Vector4> texels) const {
    const auto n = static_cast<size_t>(size());
    // Turns a difference between the samples on either side into a change per metre. With 64
    // samples over 16 metres, two steps span 0.5 metres, so the factor is 2.
    const float perTwoSteps = static_cast<float>(n) * m_tilesPerMetre / 2.0f;
    Fill(texels, m_waves.size(), [&](size_t index) {
        const size_t x = index % n;
        const size_t z = index / n;
        // Neighbours wrap around the tile's edges, and adding `n` before taking 1 keeps the
        // unsigned index from passing below zero.
        const Complex alongX = (m_shifts[z * n + (x + 1) % n] - m_shifts[z * n + (x + n - 1) % n]) * perTwoSteps;
        const Complex alongZ = (m_shifts[(z + 1) % n * n + x] - m_shifts[(z + n - 1) % n * n + x]) * perTwoSteps;
        // The area that a small patch of water covers after the shift, relative to its area at
        // rest: squeezed by half along x alone, it gives 0.5. It turns negative where the surface
        // has folded over.
        const float jacobian = (1.0f + alongX.real()) * (1.0f + alongZ.imag()) - alongX.imag() * alongZ.real();
        return Vector4(m_slopes[index].real(), m_slopes[index].imag(), jacobian, 0.0f);
    });
}

} // namespace fftwater
