#pragma once

#include <cstdint>

class RenderTexture;

/// The "fftwater" library: wave simulations behind handles, and the callbacks that fill their textures. Main thread
/// only. Parameters that `WaveParameters` refuses throw `RangeError` and change nothing.
namespace fftwater {

struct Water;

/// Fills a texture from the last `compute` of the water with that id. It does nothing once that water, or the storage
/// for the map, has been released, or when the texture is of another size.
using TextureUpdateCallback = void (*)(RenderTexture& texture, uint32_t id);
/// Does the same for the texture that was given to `setHeightNormalTexHandle`.
using RenderEventFunc = void (*)(uint32_t id);

/// `id` must not belong to another water that exists.
Water* createFFTWater(uint32_t id, float length, int size, float amplitude, float windX, float windZ, float gravity,
                      uint32_t randomSeed);
/// The new waves stand at the time of the last `compute`.
void updateParams(Water& water, float length, int size, float amplitude, float windX, float windZ, float gravity,
                  uint32_t randomSeed);
void releaseFFTWater(Water* water);

/// Keeps the texels within the range of 16-bit floats.
void setHalfPrecisionMode(Water& water, bool halfPrecisionMode);

/// Storage for the height-normal map.
void initHeightNormalMap(Water& water, int size);
void setHeightNormalTexHandle(Water& water, RenderTexture& texture);
void releaseHeightNormalMap(Water& water);
/// Storage for the other maps.
void initTextureDataArray(Water& water, int size);
void releaseTextureDataArray(Water& water);

/// See `WaveField::Compute`.
void compute(Water& water, float timeElapsed, float period);
/// Prepares the gradient and Jacobian map, which its callback does otherwise.
void computeGradientJacobian(Water& water);
/// Writes the offset (x, y, z) of the water that rests at world (x, z).
void getSurfaceOffset(const Water& water, float x, float z, float (&offset)[3]);

/// `WaveField` says what the channels of each map hold.
RenderEventFunc GetRenderEventFunc();
TextureUpdateCallback GetHeightDispTextureUpdateCallback();
TextureUpdateCallback GetNormalTextureUpdateCallback();
TextureUpdateCallback GetHeightNormalTextureUpdateCallback();
TextureUpdateCallback GetGradientJacobianTextureUpdateCallback();

} // namespace fftwater
