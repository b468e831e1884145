/*
 * Times the ocean waves against floors that do only the core work. One benchmark sets a frame of
 * WaveField against as many bare transforms of the same size; the other sets height queries on a
 * Water against BareFetch on a grid that a WaveField filled from the same parameters. As both
 * sides of the query hold the same waves, that benchmark also checks that their heights agree.
 */
#include <kiss_fftnd.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <vector>

#include "bench/Bench.h"
#include "core/Format.h"
#include "engine/water/FftWater.h"
#include "engine/water/WaveField.h"

namespace {

fftwater::WaveParameters Sea(int size) {
    return {
        .length = 64, .size = size, .amplitude = 1, .windX = 22, .windZ = 20, .gravity = 9.81f, .randomSeed = 10086};
}

/// Bilinear and repeating, as a height lookup in a grid of `size` x `size` samples over 64 m can be at best.
float BareFetch(const std::vector<float>& grid, int size, float x, float z) {
    const float u = x / 64.0f * static_cast<float>(size);
    const float v = z / 64.0f * static_cast<float>(size);
    // Floor and not a cast, which rounds towards zero and would give negative positions a negative
    // fraction. For x = -0.11 and size 64, fu is -1 and a is 0.89, so the height lies between
    // columns 63 and 0, nearer to 0.
    const float fu = std::floor(u);
    const float fv = std::floor(v);
    // The remainder keeps the sign of the dividend: -1 % 64 is -1 and becomes 63, while 64 becomes
    // 0.
    const auto wrap = [size](float coordinate) {
        const int index = static_cast<int>(coordinate) % size;
        return static_cast<size_t>(index < 0 ? index + size : index);
    };
    const size_t x0 = wrap(fu), x1 = wrap(fu + 1), z0 = wrap(fv), z1 = wrap(fv + 1);
    const float a = u - fu, b = v - fv;
    const auto n = static_cast<size_t>(size);
    const float near = grid[z0 * n + x0] + (grid[z0 * n + x1] - grid[z0 * n + x0]) * a;
    const float far = grid[z1 * n + x0] + (grid[z1 * n + x1] - grid[z1 * n + x0]) * a;
    return near + (far - near) * b;
}

} // namespace

BENCH(OceanWaves) {
    for (const int size : {64, 256}) {
        fftwater::WaveField field(Sea(size));
        const int dimensions[] = {size, size};
        const kiss_fftnd_cfg plan = kiss_fftnd_alloc(dimensions, 2, 1, nullptr, nullptr);
        // The buffers start as zeros and stay zeros. Other values would grow with each run, as the
        // transforms are unscaled and work in place.
        std::vector<std::vector<kiss_fft_cpx>> buffers(fftwater::WaveField::kTransforms,
                                                       std::vector<kiss_fft_cpx>(static_cast<size_t>(size) * size));
        float time = 0.0f;
        // 40 x 64 x 64 is 163840 samples and 3 x 256 x 256 is 196608, so a run handles a similar
        // number at either size.
        const int frames = size == 64 ? 40 : 3;
        bench::Compare(
            text::Format("an ocean frame at {0}", size), 2.0,
            [&] {
                for (int frame = 0; frame < frames; ++frame)
                    field.Compute(time += 0.033f, -1.0f);
            },
            [&] {
                for (int frame = 0; frame < frames; ++frame) {
                    for (std::vector<kiss_fft_cpx>& buffer : buffers)
                        kiss_fftnd(plan, buffer.data(), buffer.data());
                }
            });
        bench::Check(std::isfinite(field.Offset(3, 4).y) && field.Offset(3, 4).y != 0.0f, "the waves moved");
        std::free(plan);
    }
}

BENCH(OceanHeightQuery) {
    fftwater::Water* water = fftwater::createFFTWater(0, 64, 64, 1, 22, 20, 9.81f, 10086);
    fftwater::compute(*water, 2.5f, -1.0f);
    // The floor reads the same heights, made by the same waves at the same time and laid out in rows along z.
    fftwater::WaveField field(Sea(64));
    field.Compute(2.5f, -1.0f);
    std::vector<Vector4> offsets(64 * 64);
    field.WriteOffsets(offsets);
    std::vector<float> grid(offsets.size());
    for (size_t index = 0; index < grid.size(); ++index)
        grid[index] = offsets[index].y;
    constexpr int kQueries = 200000;
    float sum = 0.0f;
    float floorSum = 0.0f;
    const auto queries = [&] {
        for (int query = 0; query < kQueries; ++query) {
            float offset[3];
            // The positions reach about 74000 m along x and -22000 m along z, far past the 64 m
            // tile, so wrapping is needed in both directions.
            fftwater::getSurfaceOffset(*water, static_cast<float>(query) * 0.37f, static_cast<float>(query) * -0.11f,
                                       offset);
            sum += offset[1];
        }
    };
    bench::Compare("an ocean height query", 3.0, queries, [&] {
        for (int query = 0; query < kQueries; ++query)
            floorSum += BareFetch(grid, 64, static_cast<float>(query) * 0.37f, static_cast<float>(query) * -0.11f);
    });
    int differing = 0;
    for (int query = 0; query < kQueries; query += 7) {
        const float x = static_cast<float>(query) * 0.37f, z = static_cast<float>(query) * -0.11f;
        float offset[3];
        fftwater::getSurfaceOffset(*water, x, z, offset);
        differing += std::abs(offset[1] - BareFetch(grid, 64, x, z)) > 1e-4f;
    }
    bench::Check(differing == 0, "the query gives the floor's height");
    bench::Keep(floorSum);
    bench::Keep(sum);
    // This runs the queries once more, so the water must not be released before it.
    bench::Check(bench::Allocations(queries) == 0, "a height query allocates nothing");
    fftwater::releaseFFTWater(water);
}
