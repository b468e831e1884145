#include "engine/water/WaveParameters.h"

#include "core/Error.h"
#include "core/Format.h"

namespace fftwater {
namespace {

/// Far beyond any sea, and small enough that no product of the parameters overflows.
constexpr float kLimit = 1e6f;
constexpr float kMinLength = 0.001f;

void RequireWithin(const char* name, float value, float min, float max) {
    if (!(value >= min && value <= max))
        throw RangeError(text::Format("the water's {0} must be from {1} to {2}, not {3}", name, min, max, value));
}

} // namespace

void WaveParameters::Validate() const {
    RequireWithin("length", length, kMinLength, kLimit);
    RequireWithin("grid size", static_cast<float>(size), kMinSize, kMaxSize);
    RequireWithin("amplitude", amplitude, -kLimit, kLimit);
    RequireWithin("wind", windX, -kLimit, kLimit);
    RequireWithin("wind", windZ, -kLimit, kLimit);
    RequireWithin("gravity", gravity, 0.0f, kLimit);
}

} // namespace fftwater
