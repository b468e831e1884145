#pragma once

#include "engine/scene/Behaviour.h"

class Material;
class Texture2D;

/// One tile of the ground. Its height is the red channel of its material's readable "_HeightMap" times the
/// material's "_HeightRange"; the texture starts at the tile's (+x, +z) corner and runs toward -x and -z.
class Land : public Behaviour {
public:
    /// Metres along x and z.
    static constexpr int landWidth = 100;
    static constexpr int landLength = 100;

    /// The tile's slot in a `LandMap`.
    int index = 0;

    PROPERTY Ref<Transform> cachedTrans() const;
    PROPERTY void set_cachedTrans(const Ref<Transform>& value);
    /// Pixels of the height map a metre.
    PROPERTY float everPixelDistanceX();
    PROPERTY float everPixelDistanceZ();
    PROPERTY Ref<Texture2D> heightMap();
    PROPERTY float heightRange();

    /// Metres above the tile's own plane; 0 for a tile without a height map.
    float GetHeight(Vector3 wsPos);
    float GetHeightByXYZ(float wx, float wy, float wz);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    float CurrentRange();

    Ref<Transform> _cachedTrans;
    Ref<Material> _material;
    Ref<Texture2D> _heightMap;
    float _everPixelDistanceX = 0.0f;
    float _everPixelDistanceZ = 0.0f;
    /// The inverse of the tile's transform, as of this version of it.
    Matrix4x4 m_worldToLocal;
    uint64_t m_worldVersion = 0;
    /// Whether that inverse only shifts.
    bool m_shiftOnly = false;
    /// "_HeightRange" of this material, as of this stamp of its values.
    const Material* m_rangeMaterial = nullptr;
    uint64_t m_rangeStamp = 0;
    float m_range = 0.0f;
};
