/*
 * Computes wave fields at given times and checks their heights for repetition, size and dependence
 * on the seed. A field has to be computed for a time before it is sampled. The last test drives
 * the handle functions beside a field with matching parameters and compares the two.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "engine/water/FftWater.h"
#include "engine/water/WaveField.h"

namespace {

using fftwater::WaveField;
using fftwater::WaveParameters;

/// The ocean's default sea.
WaveParameters Sea(uint32_t seed = 10086) {
    return {.length = 64, .size = 64, .amplitude = 1, .windX = 22, .windZ = 20, .gravity = 9.81f, .randomSeed = seed};
}

float RootMeanSquareHeight(const WaveField& field, float length) {
    double sum = 0;
    constexpr int kSamples = 32;
    for (int x = 0; x < kSamples; ++x) {
        // Samples one tile evenly from 0 up to, but not including, its length, where the waves
        // repeat and the first row would count twice.
        for (int z = 0; z < kSamples; ++z) {
            const float height = field.Offset(length * x / kSamples, length * z / kSamples).y;
            sum += static_cast<double>(height) * height;
        }
    }
    return static_cast<float>(std::sqrt(sum / (kSamples * kSamples)));
}

} // namespace

TEST(WaveField, RepeatsOverItsLengthAndDependsOnlyOnSeedAndTime) {
    WaveField first(Sea());
    WaveField again(Sea());
    WaveField other(Sea(7));
    // Pointers, because a list of the fields themselves would compute copies and leave these three
    // untouched.
    for (WaveField* field : {&first, &again, &other})
        field->Compute(12.5f, -1);
    bool differs = false;
    for (const auto& [x, z] : {std::pair{3.3f, -7.1f}, {-40.0f, 18.25f}, {0.0f, 0.0f}}) {
        const Vector3 offset = first.Offset(x, z);
        EXPECT_EQ(offset, again.Offset(x, z));
        // Steps of one length and minus two lengths, so the same wave is met again.
        const Vector3 shifted = first.Offset(x + 64, z - 128);
        EXPECT_NEAR(shifted.y, offset.y, 1e-4);
        EXPECT_NEAR(shifted.x, offset.x, 1e-4);
        // One point that differs is enough, since two seas may cross at another.
        differs = differs || std::abs(other.Offset(x, z).y - offset.y) > 1e-3f;
    }
    EXPECT_TRUE(differs);
}

TEST(WaveField, TheDefaultWindRaisesABelievableMovingSea) {
    WaveField field(Sea());
    field.Compute(0, -1);
    const float still = field.Offset(10, 10).y;
    const float height = RootMeanSquareHeight(field, 64);
    // A sea raised by a 30 m/s wind, seen through a 64 m tile, has waves of a metre or so.
    EXPECT_GT(height, 0.1f);
    EXPECT_LT(height, 5.0f);
    field.Compute(1.5f, -1);
    EXPECT_NE(field.Offset(10, 10).y, still);

    WaveField calm({.length = 64, .size = 64, .amplitude = 1, .windX = 0, .windZ = 0});
    calm.Compute(3, -1);
    EXPECT_EQ(RootMeanSquareHeight(calm, 64), 0.0f);
}

TEST(WaveField, AFiniteGridIsRequired) {
    // The fields not named keep their defaults, so every entry is refused for the one value it
    // sets.
    for (const WaveParameters& bad : {WaveParameters{.size = -4}, WaveParameters{.size = 4096},
                                      WaveParameters{.length = NAN}, WaveParameters{.windX = INFINITY}})
        EXPECT_THROW(WaveField{bad}, RangeError);
    WaveField field(Sea());
    EXPECT_THROW(field.Compute(NAN, -1), ArgumentError);
}

TEST(FftWater, AQueryAgreesWithTheHeightMapItFills) {
    fftwater::Water* water = fftwater::createFFTWater(900, 32, 16, 1, 10, 5, 9.81f, 3);
    fftwater::initHeightNormalMap(*water, 16);
    fftwater::compute(*water, 4, -1);
    // The length, size, amplitude, wind, seed and time must match those given to the handle above,
    // or the heights cannot agree.
    WaveField field({.length = 32, .size = 16, .amplitude = 1, .windX = 10, .windZ = 5, .randomSeed = 3});
    field.Compute(4, -1);
    std::vector<Vector4> texels(16 * 16);
    field.WriteHeightNormals(texels);
    // Sample (3, 5) lies at x = 3 x 2 m and z = 5 x 2 m.
    float offset[3];
    fftwater::getSurfaceOffset(*water, 6, 10, offset);
    // Rows run along z, 16 texels each, so sample (3, 5) is texel 5 x 16 + 3 = 83.
    EXPECT_NEAR(offset[1], texels[5 * 16 + 3].y, 1e-5);
    fftwater::releaseFFTWater(water);
}
