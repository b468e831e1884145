/*
 * Runs one native wave simulation and keeps the textures that show it in step with it. Compute
 * moves the waves, and UpdateMaps then queues callbacks that write the result into the textures on
 * the render side. Surface queries skip the textures and ask the simulation directly. The
 * simulation and its maps are made and freed together, and after the release Live turns further
 * use into an error.
 */
#include "host/world/ocean/NativeFFTWater.h"

#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/Graphics.h"
#include "engine/physics/Physics.h"

namespace {

// Dereferencing a const unique_ptr still gives a mutable object, which lets the const queries call
// into the simulation.
template <class Handle>
fftwater::Water& Live(const Handle& handle) {
    if (!handle) [[unlikely]]
        throw StateError("this NativeFFTWater has been released");
    return *handle;
}

Ref<RenderTexture> NewMap(const char* name, int size, bool halfPrecision) {
    const RenderTextureFormat format = halfPrecision ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::ARGBFloat;
    // Linear, because the texels are measurements and not colours. The map repeats because the
    // waves do.
    Ref<RenderTexture> map = New<RenderTexture>(size, size, 0, format, RenderTextureReadWrite::Linear);
    map->set_name(name);
    map->set_useMipMap(true);
    map->set_autoGenerateMips(true);
    map->filterMode = FilterMode::Trilinear;
    map->set_wrapMode(TextureWrapMode::Repeat);
    map->Create();
    return map;
}

void ReleaseMap(Ref<RenderTexture>& map) {
    if (map)
        map->Release();
    map = nullptr;
}

void AddTextureUpdate(CommandBuffer& commands, fftwater::TextureUpdateCallback callback, const Ref<RenderTexture>& map,
                      uint32_t id) {
    // The capture copies the reference, so the texture object lives until the command has run,
    // even if the member is reset in between.
    commands.Invoke([=] {
        if (map)
            callback(*map, id);
    });
}

} // namespace

NativeFFTWater::NativeFFTWater(float length, int n, float amplitude, Vector2 windVector, uint32_t randomSeed,
                               bool halfPrecisionMode, bool legacyData) {
    // The texture callbacks receive this number and not a pointer, so each simulation needs its
    // own.
    id = _curAutoID++;
    this->legacyData = legacyData;
    this->halfPrecisionMode = halfPrecisionMode;
    waterPtr.reset(fftwater::createFFTWater(id, length, n, amplitude, windVector.x, windVector.y,
                                            Physics::gravity.magnitude(), randomSeed));
    fftwater::setHalfPrecisionMode(*waterPtr, halfPrecisionMode);
    this->n = n;
    renderEventFunc = fftwater::GetRenderEventFunc();
    getSurfaceCoordsResult.reset(new float[1][3]{});
    updateHeightDispTextureCallback = fftwater::GetHeightDispTextureUpdateCallback();
    updateNormalTextureCallback = fftwater::GetNormalTextureUpdateCallback();
    updateHeightNormalTextureCallback = fftwater::GetHeightNormalTextureUpdateCallback();
    updateGradientJacobianTextureCallback = fftwater::GetGradientJacobianTextureUpdateCallback();
    // Comes last because it reads the simulation, the size, the precision and `legacyData` set
    // above.
    CreateMaps();
}

// All queries share one result buffer, so two of them must not run at the same time on the same
// object. The answer is copied out before returning.
Vector3 NativeFFTWater::OffsetAt(float x, float z) const {
    float(&offset)[3] = getSurfaceCoordsResult[0];
    fftwater::getSurfaceOffset(Live(waterPtr), x, z, offset);
    return {offset[0], offset[1], offset[2]};
}

Ref<RenderTexture> NativeFFTWater::HeightNormalMap() const {
    // Called only for its check: after a release the member is null and would otherwise be
    // returned as if it were a map.
    Live(waterPtr);
    return heightNormalMap;
}

Ref<RenderTexture> NativeFFTWater::HeightDispMap() const {
    Live(waterPtr);
    return heightDispMap;
}

Ref<RenderTexture> NativeFFTWater::GradientJacobianMap() const {
    Live(waterPtr);
    return gradientJacobianMap;
}

void NativeFFTWater::Compute(float t, float period) {
    fftwater::compute(Live(waterPtr), t, period);
}

void NativeFFTWater::ComputeGradientJacobian() {
    fftwater::computeGradientJacobian(Live(waterPtr));
}

void NativeFFTWater::UpdateMaps() {
    // Checked before a command buffer is taken, so a released object throws without holding one.
    Live(waterPtr);
    const Ref<CommandBuffer> commands = CommandBuffer::Get("NativeFFTWater");
    AddTextureUpdate(*commands, updateHeightNormalTextureCallback, heightNormalMap, id);
    if (legacyData) {
        AddTextureUpdate(*commands, updateHeightDispTextureCallback, heightDispMap, id);
        AddTextureUpdate(*commands, updateGradientJacobianTextureCallback, gradientJacobianMap, id);
    }
    Graphics::ExecuteCommandBuffer(*commands);
    CommandBuffer::Release(*commands);
}

Vector3 NativeFFTWater::GetSurfaceOffset(Vector2 gridPosition) const {
    return OffsetAt(gridPosition.x, gridPosition.y);
}

Vector3 NativeFFTWater::GetSurfaceOffset(Vector3 gridPosition) const {
    return OffsetAt(gridPosition.x, gridPosition.z);
}

Vector3 NativeFFTWater::GetSurfaceOffsetXY(float x, float z) const {
    return OffsetAt(x, z);
}

float NativeFFTWater::GetSurfaceOffsetY(float x, float z) const {
    return OffsetAt(x, z).y;
}

void NativeFFTWater::UpdateParams(float length, int n, float amplitude, Vector2 windVector, uint32_t randomSeed) {
    // The simulation goes first, so that parameters which it refuses leave the textures alone.
    fftwater::updateParams(Live(waterPtr), length, n, amplitude, windVector.x, windVector.y,
                           Physics::gravity.magnitude(), randomSeed);
    // Only the size affects the textures, so a new wind or amplitude keeps them. Going from 256 to
    // 512 replaces them, and whoever handed the old ones to a shader must then fetch and set the
    // new ones.
    if (n == this->n)
        return;
    ReleaseMaps();
    this->n = n;
    CreateMaps();
}

void NativeFFTWater::OnRelease() {
    if (!waterPtr)
        return;
    // The maps go first, because ReleaseMaps needs the live simulation and would throw after the
    // reset.
    ReleaseMaps();
    waterPtr.reset();
}

void NativeFFTWater::CreateMaps() {
    fftwater::Water& water = Live(waterPtr);
    heightNormalMap = NewMap("WaterHeightNormalMap", n, halfPrecisionMode);
    fftwater::initHeightNormalMap(water, n);
    fftwater::setHeightNormalTexHandle(water, *heightNormalMap);
    if (legacyData) {
        heightDispMap = NewMap("WaterHeightDispMap", n, halfPrecisionMode);
        gradientJacobianMap = NewMap("WaterGradientJacobian", n, halfPrecisionMode);
        fftwater::initTextureDataArray(water, n);
    }
}

// Mirrors CreateMaps. `legacyData` is set only in the constructor, so both take the same branch
// and what was made is what gets freed.
void NativeFFTWater::ReleaseMaps() {
    fftwater::Water& water = Live(waterPtr);
    ReleaseMap(heightNormalMap);
    fftwater::releaseHeightNormalMap(water);
    if (legacyData) {
        ReleaseMap(gradientJacobianMap);
        ReleaseMap(heightDispMap);
        fftwater::releaseTextureDataArray(water);
    }
}
