/*
 * Finds waters by id in one shared map, so that a callback, which gets an id and no pointer, does
 * nothing once its water is gone. Creation enters a water there, the init functions give it texel
 * storage, and `compute` moves its waves. A callback then writes the current waves into that
 * storage and uploads it. The storage must match the wave grid's size, or the upload is skipped.
 */
#include "engine/water/FftWater.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "engine/graphics/RenderTexture.h"
#include "engine/water/WaveField.h"

namespace fftwater {

struct Water {
    struct Moment {
        float time;
        float period;
    };

    uint32_t id;
    WaveField field;
    // Empty until the first `compute`; `updateParams` replays it on the new waves.
    std::optional<Moment> computed{};
    bool halfPrecision = false;
    Weak<RenderTexture> heightNormalTexture{};
    std::vector<Vector4> heightNormals{};
    /// Holds the offsets or the normals on their way to a texture.
    std::vector<Vector4> scratch{};
    // Kept apart from `scratch`, since these texels are reused between uploads until the waves
    // change.
    std::vector<Vector4> gradients{};
    bool gradientsAreCurrent = false;
};

namespace {

constexpr float kLargestHalf = 65504.0f;

/// Never destroyed, because the owner of a water may itself be a static.
std::unordered_map<uint32_t, Water*>& Waters() {
    static auto* const waters = new std::unordered_map<uint32_t, Water*>();
    return *waters;
}

Water* FindWater(uint32_t id) {
    const auto found = Waters().find(id);
    return found == Waters().end() ? nullptr : found->second;
}

std::vector<Vector4> NewTexels(int size) {
    number::CheckedCount({size}, WaveParameters::kMaxSize, "a water map's size");
    return std::vector<Vector4>(static_cast<size_t>(size) * size);
}

bool FitsGrid(const Water& water, const std::vector<Vector4>& texels) {
    return std::ssize(texels) == water.field.size() * water.field.size();
}

/// Has `write` fill the water's `storage`, and hands that to the texture.
template <class Write>
void UpdateTexture(RenderTexture& texture, uint32_t id, std::vector<Vector4> Water::*storage, Write write) {
    Water* water = FindWater(id);
    // These checks come before `write`, because the field throws on storage of the wrong size, and
    // `front` below needs at least one texel.
    if (!water || !FitsGrid(*water, water->*storage) || texture.width() != water->field.size() ||
        texture.height() != water->field.size())
        return;
    write(*water);
    // Views the texels as one run of floats, four to a texel: a 64 x 64 map gives 16384.
    const std::span<float> channels(&(water->*storage).front().x, (water->*storage).size() * 4);
    if (water->halfPrecision) {
        for (float& channel : channels)
            channel = Mathf::Min(Mathf::Max(channel, -kLargestHalf), kLargestHalf);
    }
    texture.SetPixelData(channels);
}

void UpdateHeightNormals(RenderTexture& texture, uint32_t id) {
    UpdateTexture(texture, id, &Water::heightNormals,
                  [](Water& water) { water.field.WriteHeightNormals(water.heightNormals); });
}

} // namespace

Water* createFFTWater(uint32_t id, float length, int size, float amplitude, float windX, float windZ, float gravity,
                      uint32_t randomSeed) {
    if (FindWater(id))
        throw ArgumentError("another water has that id");
    // The right side of the assignment runs first, so parameters that throw leave no null entry
    // behind in the map.
    return Waters()[id] = new Water{id, WaveField({length, size, amplitude, windX, windZ, gravity, randomSeed})};
}

void updateParams(Water& water, float length, int size, float amplitude, float windX, float windZ, float gravity,
                  uint32_t randomSeed) {
    // The new field is built before the old one is replaced, so a throw leaves the water as it
    // was. Storage is not resized here: after a change of size the callbacks skip their uploads
    // until the init functions have run with the new size.
    water.field = WaveField({length, size, amplitude, windX, windZ, gravity, randomSeed});
    water.gradientsAreCurrent = false;
    if (water.computed)
        compute(water, water.computed->time, water.computed->period);
}

void releaseFFTWater(Water* water) {
    if (water)
        Waters().erase(water->id);
    delete water;
}

void setHalfPrecisionMode(Water& water, bool halfPrecisionMode) {
    water.halfPrecision = halfPrecisionMode;
}

void initHeightNormalMap(Water& water, int size) {
    water.heightNormals = NewTexels(size);
}

void setHeightNormalTexHandle(Water& water, RenderTexture& texture) {
    water.heightNormalTexture = &texture;
}

void releaseHeightNormalMap(Water& water) {
    // A fresh vector gives the memory back, where `clear` would keep the capacity.
    water.heightNormals = std::vector<Vector4>();
    water.heightNormalTexture = nullptr;
}

void initTextureDataArray(Water& water, int size) {
    water.scratch = NewTexels(size);
    water.gradients = NewTexels(size);
    water.gradientsAreCurrent = false;
}

void releaseTextureDataArray(Water& water) {
    water.scratch = std::vector<Vector4>();
    water.gradients = std::vector<Vector4>();
}

void compute(Water& water, float timeElapsed, float period) {
    // Throws on a time or period that is not finite before anything is recorded, so `computed`
    // keeps the last good moment.
    water.field.Compute(timeElapsed, period);
    water.computed = {timeElapsed, period};
    water.gradientsAreCurrent = false;
}

void computeGradientJacobian(Water& water) {
    // Makes a second call between two computes free, so the callback can call this whether or not
    // the map was prepared ahead.
    if (water.gradientsAreCurrent || !FitsGrid(water, water.gradients))
        return;
    water.field.WriteGradientsAndJacobians(water.gradients);
    water.gradientsAreCurrent = true;
}

void getSurfaceOffset(const Water& water, float x, float z, float (&offset)[3]) {
    const Vector3 value = water.field.Offset(x, z);
    offset[0] = value.x;
    offset[1] = value.y;
    offset[2] = value.z;
}

RenderEventFunc GetRenderEventFunc() {
    return [](uint32_t id) {
        const Water* water = FindWater(id);
        if (const Ref<RenderTexture> texture = water ? water->heightNormalTexture.Lock() : nullptr)
            UpdateHeightNormals(*texture, id);
    };
}

TextureUpdateCallback GetHeightDispTextureUpdateCallback() {
    return [](RenderTexture& texture, uint32_t id) {
        // The normal map uses `scratch` as well. Each callback refills it just before its own
        // upload, so their order does not matter.
        UpdateTexture(texture, id, &Water::scratch, [](Water& water) { water.field.WriteOffsets(water.scratch); });
    };
}

TextureUpdateCallback GetNormalTextureUpdateCallback() {
    return [](RenderTexture& texture, uint32_t id) {
        UpdateTexture(texture, id, &Water::scratch, [](Water& water) { water.field.WriteNormals(water.scratch); });
    };
}

TextureUpdateCallback GetHeightNormalTextureUpdateCallback() {
    return &UpdateHeightNormals;
}

TextureUpdateCallback GetGradientJacobianTextureUpdateCallback() {
    return [](RenderTexture& texture, uint32_t id) {
        UpdateTexture(texture, id, &Water::gradients, &computeGradientJacobian);
    };
}

} // namespace fftwater
