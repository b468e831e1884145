#include "engine/water/internal/WaveSpectrum.h"

#include <algorithm>
#include <numbers>

#include "engine/math/RandomStream.h"

namespace fftwater {
namespace {

using std::numbers::pi;

/// How steep the waves of a saturated wind sea are (Phillips' constant).
constexpr double kSaturation = 0.0081;
/// The share of the energy that travels in any direction, whatever the wind.
constexpr double kCrossSea = 0.1;

/// The share of the energy, per radian, that travels at an angle with this cosine to the wind.
double Spreading(double cosine) {
    const double halfAngleCosineSquared = (1.0 + cosine) / 2.0;
    const double downwind = std::pow(halfAngleCosineSquared, 4) * 64.0 / (35.0 * pi);
    return (1.0 - kCrossSea) * downwind + kCrossSea / (2.0 * pi);
}

/// Height variance per unit of wave-vector area.
double EnergyDensity(const WaveParameters& parameters, double kx, double kz) {
    const double k = std::hypot(kx, kz);
    const double windSpeed = std::hypot(parameters.windX, parameters.windZ);
    if (k == 0.0 || windSpeed == 0.0)
        return 0.0;
    // The wind cannot feed a wave that outruns it.
    const double outrunning = parameters.gravity / (k * windSpeed * windSpeed);
    const double cosine = (kx * parameters.windX + kz * parameters.windZ) / (k * windSpeed);
    return kSaturation / (2.0 * std::pow(k, 4)) * std::exp(-outrunning * outrunning) * Spreading(cosine);
}

/// Normally distributed, with a mean squared magnitude of 1.
std::complex<double> Gaussian(uint32_t seed, int cyclesX, int cyclesZ) {
    const uint64_t wave = uint64_t{static_cast<uint16_t>(cyclesX)} << 16 | static_cast<uint16_t>(cyclesZ);
    math::RandomStream random(uint64_t{seed} << 32 | wave);
    const double magnitude = std::sqrt(-std::log(std::max(random.Value(), 1e-7f)));
    return std::polar(std::abs(magnitude), 2.0 * pi * random.Value());
}

} // namespace

double WaveNumber(const WaveParameters& parameters, double cycles) {
    return 2.0 * pi * cycles / parameters.length;
}

std::complex<float> WaveAmplitude(const WaveParameters& parameters, int cyclesX, int cyclesZ) {
    const double density = EnergyDensity(parameters, WaveNumber(parameters, cyclesX), WaveNumber(parameters, cyclesZ));
    // Each wave enters the surface twice: as itself and as its conjugate.
    const double size = parameters.amplitude * WaveNumber(parameters, 1.0) * std::sqrt(density / 2.0);
    return std::complex<float>(size * Gaussian(parameters.randomSeed, cyclesX, cyclesZ));
}

} // namespace fftwater
