/*
 * Answers how high the ground is at a world point by sampling a height texture on the tile's
 * material. A query goes through the world-to-local matrix to metres on the tile, then to a pixel,
 * whose red value is scaled by the material's height range. Map, pixel scales, matrix and range
 * are cached and filled on demand, each with its own test for when it must be read again.
 */
#include "host/world/land/Land.h"

#include <cmath>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"

namespace {

const int kHeightMap = Shader::PropertyToID("_HeightMap");
const int kHeightRange = Shader::PropertyToID("_HeightRange");

/// Truncated toward zero; saturated far out, and 0 for NaN.
int PixelIndex(float pixels) {
    // Casting a float that does not fit an int is undefined, so the plain cast is kept for
    // magnitudes below 1e9; NaN fails the comparison and takes the saturating path.
    return std::abs(pixels) < 1e9f ? static_cast<int>(pixels) : number::SaturateCast<int>(pixels);
}

Ref<Material> SharedMaterialOf(const Component& tile) {
    const Ref<Renderer> renderer = tile.GetComponent<Renderer>();
    return renderer ? renderer->sharedMaterial() : nullptr;
}

} // namespace

Ref<Transform> Land::cachedTrans() const {
    return _cachedTrans;
}

void Land::set_cachedTrans(const Ref<Transform>& value) {
    _cachedTrans = value;
    // Makes the next query read the matrix again. Otherwise a new transform whose version equalled
    // the stored one would be sampled through the old matrix.
    m_worldVersion = 0;
}

float Land::everPixelDistanceX() {
    // The value is pixels per metre, and 0 means not yet known. The call to heightMap() also fills
    // `_heightMap` for the next line; without a map the value stays 0 and the next call tries
    // again.
    if (_everPixelDistanceX == 0.0f && heightMap())
        _everPixelDistanceX = static_cast<float>(_heightMap->width()) / landWidth;
    return _everPixelDistanceX;
}

float Land::everPixelDistanceZ() {
    if (_everPixelDistanceZ == 0.0f && heightMap())
        _everPixelDistanceZ = static_cast<float>(_heightMap->height()) / landLength;
    return _everPixelDistanceZ;
}

Ref<Texture2D> Land::heightMap() {
    // A found map is kept even if the material later gets another texture, until Awake clears it.
    // A failed search is repeated at the next call.
    if (!_heightMap) {
        _material = SharedMaterialOf(*this);
        _heightMap = _material ? Cast<Texture2D>(_material->GetTexture(kHeightMap)) : nullptr;
    }
    return _heightMap;
}

float Land::heightRange() {
    if (!_material)
        _material = SharedMaterialOf(*this);
    return _material ? _material->GetFloat(kHeightRange) : 0.0f;
}

float Land::GetHeight(Vector3 wsPos) {
    return GetHeightByXYZ(wsPos.x, wsPos.y, wsPos.z);
}

float Land::CurrentRange() {
    if (!_material)
        return heightRange();
    // The material's value as it is now, looked up again only once the material has changed.
    if (const uint64_t stamp = _material->valuesStamp(); _material.get() != m_rangeMaterial || stamp != m_rangeStamp) {
        // The material's address is compared along with the stamp, since an equal stamp on another
        // material would say nothing about its range.
        m_range = _material->GetFloat(kHeightRange);
        m_rangeMaterial = _material.get();
        m_rangeStamp = stamp;
    }
    return m_range;
}

float Land::GetHeightByXYZ(float wx, float wy, float wz) {
    if (!_heightMap && !heightMap())
        return 0.0f;
    const Transform& tile = _cachedTrans ? *_cachedTrans : transform();
    if (const uint64_t version = tile.worldVersion(); version != m_worldVersion) {
        m_worldToLocal = tile.worldToLocalMatrix();
        m_worldVersion = version;
        const Matrix4x4& m = m_worldToLocal;
        m_shiftOnly =
            m.m00 == 1.0f && m.m01 == 0.0f && m.m02 == 0.0f && m.m20 == 0.0f && m.m21 == 0.0f && m.m22 == 1.0f;
    }
    // The tile-local x and z of the point; its height plays no part. An unturned, unscaled tile only shifts a finite
    // point, and the shift alone gives the same local values as the whole product.
    const Matrix4x4& m = m_worldToLocal;
    // An infinite or NaN coordinate turns the whole product into NaN even where its factor is 0,
    // which the shift would miss, so such points take the full path.
    const bool shift = m_shiftOnly && std::isfinite(wx) && std::isfinite(wy) && std::isfinite(wz);
    const float localX = shift ? wx + m.m03 : m.m00 * wx + m.m01 * wy + m.m02 * wz + m.m03;
    const float localZ = shift ? wz + m.m23 : m.m20 * wx + m.m21 * wy + m.m22 * wz + m.m23;
    // The cached values spare the hot path the calls that fill them.
    const float perMetreX = _everPixelDistanceX != 0.0f ? _everPixelDistanceX : everPixelDistanceX();
    const float perMetreZ = _everPixelDistanceZ != 0.0f ? _everPixelDistanceZ : everPixelDistanceZ();
    // Pixels run against the local axes from the tile's positive edge: at 2 pixels a metre and a
    // width of 100, local x 50 gives column 0 and local x 10 gives column 80.
    const int column = PixelIndex(perMetreX * (static_cast<float>(landWidth) / 2.0f - localX));
    const int row = PixelIndex(perMetreZ * (static_cast<float>(landLength) / 2.0f - localZ));
    // A red value of 0.5 with a range of 20 gives 10; the tile's own height is not added.
    return _heightMap->GetPixel(column, row).r * CurrentRange();
}

void Land::Awake() {
    set_cachedTrans(&transform());
    // With the map and scales cleared, the test below does more than check: its calls read the
    // material again and refill them.
    _heightMap = nullptr;
    _everPixelDistanceX = _everPixelDistanceZ = 0.0f;
    if (everPixelDistanceX() == 0.0f || everPixelDistanceZ() == 0.0f)
        logging::Error(text::Format("the land tile \"{0}\" has no 2-D \"_HeightMap\" texture", name()));
}

void Land::OnEnable() {
    set_cachedTrans(&transform());
}
