#pragma once

#include <complex>

#include "engine/water/WaveParameters.h"

namespace fftwater {

/// Size, in metres, and starting phase of the wave that travels along (cyclesX, cyclesZ), counted in cycles over the
/// tile. It does not depend on the grid size, so a finer grid adds ripples to the same swell.
std::complex<float> WaveAmplitude(const WaveParameters& parameters, int cyclesX, int cyclesZ);

/// Radians a metre of a wave with that many cycles over the tile.
double WaveNumber(const WaveParameters& parameters, double cycles);

} // namespace fftwater
