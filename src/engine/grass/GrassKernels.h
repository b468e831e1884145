#pragma once

#include "engine/grass/GrassCellBuffers.h"
#include "engine/grass/GrassPrototype.h"
#include "engine/math/Vector2Int.h"

struct Frustum;

/// The compute kernels that work on buffers of instance matrices. Without graphics they leave the buffers as they are.
namespace grass {

/// Density cells, or spaces between height samples, along the side of a grass area.
inline constexpr int kMaxResolution = 4096;
/// Instances of one prototype.
inline constexpr int kMaxInstances = 1 << 22;

/// Where a cell lies in its grass area.
struct Placement {
    /// Of the whole area.
    int detailResolution = 1;
    int heightResolution = 2;
    /// Density cells along z and x after which the instances repeat; 0 for never.
    Vector2Int detailLoop;
    Vector3 startPosition;
    /// The area in metres; y scales the heights.
    Vector3 terrainSize;
    /// Where it is high, tufts grow larger.
    Ref<Texture2D> healthyDryNoise;
};

/// Loads the shaders, which the operations below do otherwise when they are first used.
void LoadKernels();

/// Throws `RangeError` for a count that is not positive or is above `kMaxInstances`.
Ref<ComputeBuffer> NewInstanceBuffer(int64_t count);
/// Frees the buffer, if there is one, and clears the reference.
void Release(Ref<ComputeBuffer>& buffer);

/// Appends as many tufts in each density cell as it asks for, through `counter`, standing on the heights.
void Instantiate(const GrassPrototype& prototype, const Placement& placement, const GrassCellBuffers& sources,
                 ComputeBuffer& counter, ComputeBuffer& instances);

/// Both move every instance: the first in runs of 512, the second over a square of threads.
void OffsetTransforms(ComputeBuffer& instances, Vector3 offset);
void Translate(ComputeBuffer& instances, Vector3 translation);

/// What a camera sees of the grass.
struct View {
    Vector3 position;
    /// Null to keep what lies outside the view too.
    const Frustum* frustum = nullptr;
    float maxDistance = 0.0f;
    /// Around the foot of an instance of size 1.
    float radius = 1.0f;
    /// The share of the instances to keep.
    float density = 1.0f;
};

/// Appends the instances in view to `visible`, counting them in element 1 of `arguments`. They thin out and shrink
/// toward the greatest distance, so that none appears at once.
void Cull(ComputeBuffer& instances, const View& view, ComputeBuffer& visible, ComputeBuffer& arguments);

} // namespace grass
