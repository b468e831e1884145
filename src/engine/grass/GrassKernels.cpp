/*
 * Runs the four compute shaders that create, move and cull instance matrices. Each operation
 * follows the same path: `Bind` fetches the shader and sets the instance buffer, the operation
 * sets its own values, and `Kernel::Run` dispatches and then clears them. Nothing bound therefore
 * carries over, and each run has to set all that it needs. Shaders load on first use or through
 * `LoadKernels`, and are dropped in the shutdown phase.
 */
#include "engine/grass/GrassKernels.h"

#include "engine/assets/Resources.h"
#include "engine/graphics/ComputeShader.h"
#include "engine/graphics/Frustum.h"
#include "engine/scene/Frame.h"

namespace grass {
namespace {

constexpr int kSquareGroup = 16;
constexpr int kRunGroup = 512;

/// The first kernel of a built-in compute shader.
class Kernel {
public:
    explicit constexpr Kernel(const char* path) : m_path(path) {}

    ComputeShader& shader() {
        // The reference is empty before the first use and again after `Unload`; either way the
        // next call loads the shader.
        if (!m_shader)
            m_shader = Resources::Load<ComputeShader>(m_path);
        return *m_shader;
    }
    void Unload() { m_shader = nullptr; }

    /// The shader lets go of its buffers afterwards, so that they live no longer than their owners want.
    void Run(int groupsX, int groupsZ = 1) {
        shader().Dispatch(0, groupsX, 1, groupsZ);
        shader().set_values(nullptr);
    }

private:
    const char* m_path;
    Ref<ComputeShader> m_shader;
};

Kernel instantiation("Grass/Instantiation");
Kernel update("Grass/Update");
Kernel offsetTransforms("Grass/OffsetTransforms");
Kernel culling("Grass/Culling");
// Loading and unloading both walk this table, so a new kernel has to be added here as well.
Kernel* const kKernels[] = {&instantiation, &update, &offsetTransforms, &culling};

const frame::System kUnload(frame::Phase::Shutdown, "grass", [] {
    for (Kernel* kernel : kKernels)
        kernel->Unload();
});

const int kInstances = Shader::PropertyToID("Instances");
const int kVisible = Shader::PropertyToID("Visible");
const int kArguments = Shader::PropertyToID("Arguments");
const int kInstanceCount = Shader::PropertyToID("instanceCount");
const int kViewPoint = Shader::PropertyToID("viewPoint");
const int kViewLimits = Shader::PropertyToID("viewLimits");
const int kFrustumPlanes = Shader::PropertyToID("frustumPlanes");

// Rounds up, so that the last, partly used group still runs: 33 threads in groups of 16 give (33 +
// 15) / 16 = 3.
int GroupsFor(int threads, int groupSize) {
    return (threads + groupSize - 1) / groupSize;
}

ComputeShader& Bind(Kernel& kernel, ComputeBuffer& instances) {
    ComputeShader& shader = kernel.shader();
    shader.SetBuffer(kInstances, &instances);
    // Counted from the bytes, so the shader gets the number of whole matrices whatever the stride
    // of the buffer.
    shader.SetInt(kInstanceCount, static_cast<int>(instances.byteCount() / sizeof(Matrix4x4)));
    return shader;
}

} // namespace

void LoadKernels() {
    for (Kernel* kernel : kKernels)
        kernel->shader();
}

Ref<ComputeBuffer> NewInstanceBuffer(int64_t count) {
    number::CheckedCount({count}, kMaxInstances, "the number of grass instances");
    return New<ComputeBuffer>(static_cast<int>(count), static_cast<int>(sizeof(Matrix4x4)));
}

void Release(Ref<ComputeBuffer>& buffer) {
    if (buffer)
        buffer->Release();
    buffer = nullptr;
}

// `sources` must have been loaded, since its cell is read here. The caller also sets `counter` to
// zero and makes `instances` large enough for the sum of the densities.
void Instantiate(const GrassPrototype& prototype, const Placement& placement, const GrassCellBuffers& sources,
                 ComputeBuffer& counter, ComputeBuffer& instances) {
    const int detailMapSize = sources.cell->detailMapSize();
    const int heightMapSize = sources.cell->heightMapSize();
    ComputeShader& shader = Bind(instantiation, instances);
    shader.SetBuffer("Densities", sources.densities);
    shader.SetBuffer("Heights", sources.heights);
    shader.SetBuffer("Counter", &counter);
    shader.SetInt("detailResolution", placement.detailResolution);
    shader.SetInt("heightResolution", placement.heightResolution);
    shader.SetVector("detailLoop", Vector4(placement.detailLoop.x, placement.detailLoop.y, 0, 0));
    shader.SetVector("startPosition", placement.startPosition);
    shader.SetVector("terrainSize", placement.terrainSize);
    shader.SetVector("detailScale", prototype.detailScale);
    shader.SetVector("detailAndHeightMapSize", Vector4(detailMapSize, detailMapSize, heightMapSize, heightMapSize));
    // Without a noise texture a grey one stands in and the spread is 0.
    shader.SetTexture("healthyDryNoise",
                      placement.healthyDryNoise ? placement.healthyDryNoise : Texture2D::grayTexture());
    shader.SetFloat("noiseSpread", placement.healthyDryNoise ? prototype.noiseSpread : 0.0f);
    shader.SetFloat("uniqueValue", static_cast<float>(prototype.GetInstanceID()) / 1000.0f);
    shader.SetFloat("detailDensity", prototype.detailDensity);
    // One thread for each density cell: a map of 100 a side takes 7 x 7 groups, which is 112
    // threads a side.
    const int groups = GroupsFor(detailMapSize, kSquareGroup);
    instantiation.Run(groups, groups);
}

void OffsetTransforms(ComputeBuffer& instances, Vector3 offset) {
    Bind(offsetTransforms, instances).SetVector("positionOffset", offset);
    offsetTransforms.Run(GroupsFor(instances.count(), kRunGroup));
}

void Translate(ComputeBuffer& instances, Vector3 translation) {
    // The root is cut to a whole number, and the one more makes the square cover every instance.
    // For 1000 instances the side is 31 + 1 = 32, so 1024 threads in 2 x 2 groups; some threads
    // have no instance.
    const int side = static_cast<int>(std::sqrt(instances.count())) + 1;
    ComputeShader& shader = Bind(update, instances);
    shader.SetInt("terrainSize", side);
    shader.SetVector("translation", translation);
    const int groups = GroupsFor(side, kSquareGroup);
    update.Run(groups, groups);
}

void Cull(ComputeBuffer& instances, const View& view, ComputeBuffer& visible, ComputeBuffer& arguments) {
    // A plane with a zero normal and distance 1 gives 0 + 1 = 1 for every point, so without a
    // frustum none of the six cuts anything off.
    std::vector<Vector4> planes(6, {0.0f, 0.0f, 0.0f, 1.0f});
    if (view.frustum) {
        std::ranges::transform(view.frustum->planes, planes.begin(), [](const Plane& plane) {
            return Vector4(plane.normal.x, plane.normal.y, plane.normal.z, plane.distance);
        });
    }
    // The count in `arguments` has to be 0 beforehand, because the kernel adds to it;
    // `InstanceBatch::PrepareDraw` sees to that. `visible` needs room for every instance, as all
    // of them may pass.
    ComputeShader& shader = Bind(culling, instances);
    shader.SetBuffer(kVisible, &visible);
    shader.SetBuffer(kArguments, &arguments);
    shader.SetVector(kViewPoint, view.position);
    shader.SetVector(kViewLimits, {view.maxDistance, view.radius, view.density, 0.0f});
    shader.SetVectorArray(kFrustumPlanes, planes);
    culling.Run(GroupsFor(instances.count(), kRunGroup));
}

} // namespace grass
