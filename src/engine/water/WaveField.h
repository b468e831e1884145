#pragma once

#include <complex>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/water/WaveParameters.h"

namespace fftwater {

/// A square of wind-driven deep-water waves that tiles the plane. Grids run along x, row after row along z, and
/// sample (0, 0) lies at the origin.
class WaveField {
public:
    /// Inverse 2-D transforms in one `Compute`. Each yields two real fields.
    static constexpr int kTransforms = 3;

    /// The surface is flat until the first `Compute`. Throws `RangeError` for bad parameters.
    explicit WaveField(const WaveParameters& parameters);

    int size() const { return m_parameters.size; }

    /// Moves the surface to `time`. A positive `period` rounds each wave's frequency so that the motion loops after
    /// that many seconds. Throws `ArgumentError` when either is not finite.
    void Compute(float time, float period);

    /// How far the water that rests at (x, z) has moved, blended between the four nearest samples.
    Vector3 Offset(float x, float z) const;

    /// Each fills `size` x `size` texels. (Normal x, height, normal z, how much the surface is bunched up, which is
    /// positive on crests and reaches 1 where they fold over.)
    void WriteHeightNormals(std::span<Vector4> texels) const;
    /// (Normal x, y, z, 0).
    void WriteNormals(std::span<Vector4> texels) const;
    /// (Offset x, y, z, 0).
    void WriteOffsets(std::span<Vector4> texels) const;
    /// (Slope along x, slope along z, Jacobian of the horizontal offsets, 0). The Jacobian is 1 on flat water.
    void WriteGradientsAndJacobians(std::span<Vector4> texels) const;

private:
    using Complex = std::complex<float>;

    /// One wave vector: the height's coefficient is `cosine` x cos(wt) + `sine` x sin(wt).
    struct Wave {
        Complex cosine;
        Complex sine;
        float kx = 0.0f;
        float kz = 0.0f;
        float k = 0.0f;
        /// Into `m_frequencies` and `m_phases`, which waves of mirrored directions share.
        uint32_t phase = 0;
    };

    void BuildWaves();
    void AdvancePhases(double time, double period);
    void FillSpectra();
    Vector3 OffsetAt(size_t index) const;
    Vector3 NormalAt(size_t index) const;

    WaveParameters m_parameters;
    float m_tilesPerMetre;
    std::vector<Wave> m_waves;
    std::vector<double> m_frequencies;
    std::vector<Complex> m_phases;
    /// Spectra before the transform and surfaces after it: (height, bunching), (offset x, z) and (slope x, z).
    std::vector<Complex> m_heights;
    std::vector<Complex> m_shifts;
    std::vector<Complex> m_slopes;
    std::unique_ptr<void, void (*)(void*)> m_plan;
};

} // namespace fftwater
