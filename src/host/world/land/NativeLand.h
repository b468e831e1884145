#pragma once

#include <array>

#include "engine/math/Vector2Int.h"
#include "host/world/land/Land.h"

class NativeLandDetailInstancer;

/// Endless ground that repeats every 100 m: 3 x 3 detailed tiles in a ring of 16 simple ones, which move in whole
/// tiles to stay under `battleTrans`. Its object must stand at the origin, unrotated and unscaled, and its fields
/// must be set before the object is first active.
class NativeLand : public Behaviour {
public:
    static constexpr int landWidth = Land::landWidth;
    static constexpr int landLength = Land::landLength;
    /// Detailed tiles along a side.
    static constexpr int LandBlock = 3;
    static constexpr int LandSimpleBlock = 16;

    /// Draws the grass; taken from the same object when not set.
    Ref<NativeLandDetailInstancer> nativeLandManager;
    /// Each becomes the first tile of its kind, and the template of the others.
    Ref<SceneObject> landPrefab;
    Ref<SceneObject> landPrefabSimple;
    /// Distant scenery, which is kept at the battle position.
    Ref<Transform> roundTrans;
    /// Height samples along a side of the grass area. `nativeSize.x` + 1 puts the grass exactly on the ground.
    int heightmapResolution = 5 * landWidth;
    /// Density cells along a side of the grass area.
    int detailResolution = 2 * landWidth;
    /// Cells after which the grass pattern repeats; `InitDetailMapData` works it out.
    Vector2Int detailResolutionLoop;
    /// The grass area in metres.
    Vector3 nativeSize{500.0f, 1.0f, 500.0f};
    /// Carried for scripts.
    int grassMinCount = 8;
    /// Instances in a cell at full density.
    int grassMaxCount = 64;
    /// Instances in each cell [z, x], one grid for each grass prototype.
    NOT_SERIALIZED List<Array2D<int>> detailsMapData = nullptr;
    Ref<Transform> battleTrans;
    /// The two waves of the density pattern. A cell whose density is below `grassMask` is full with a chance of
    /// `randomRatio` percent, and empty otherwise.
    float sinFrequency = 5.0f;
    float cosFrequency = 0.0f;
    float grassMask = 1.0f;
    float randomRatio = 0.0f;

    /// The land created last, even when it has been destroyed.
    PROPERTY static Ref<NativeLand> Instance();
    /// Carried for scripts.
    PROPERTY static float timeScale();
    PROPERTY static void set_timeScale(float value);
    PROPERTY Ref<Transform> cachedTrans() const;
    /// The shared materials of the detailed and the simple tile.
    PROPERTY Ref<Material> runtimeMaterial() const;
    PROPERTY Ref<Material> runtimeSimpleMaterial() const;

    float GetMaxDetailDistance() const;
    /// The nearest tile centre; halves go to the even tile.
    Vector3 GetLandCenterPosition(Vector3 position) const;
    /// (Centre x, tile width, centre z, height range).
    Vector4 GetParam() const;

    /// Heights are metres above the tiles' plane; a land without tiles answers 0.
    float GetYOnPos(Vector3 pos) const;
    float GetSurfaceYOffset(float x, float z) const;
    Delegate<float(float, float)> GetSurfaceYOffsetFunc();
    Vector3 GetLandPosOnPos(Vector3 pos) const;
    Vector3 GetLandPosOnXZ(float x, float z) const;
    /// (0, height, 0) at x = `gridPosition.x`, z = `gridPosition.y`.
    Vector3 GetSurfaceOffset(Vector2 gridPosition) const;

    /// One for each grass prototype. The first answer is kept.
    Array<Ref<Material>> GetRuntimeGrassMaterials();
    /// Shows or hides the land's children and its grass.
    void SetCustomActive(bool active);
    /// Shows or hides the decorations of the `LandItemMap` on the same object.
    void SetItemActive(bool active);

    /// The ground's height [z, x] at every metre of the grass area, from a tile's lowest corner.
    Array2D<float> GetHeights() const;
    /// Both throw `RangeError`, and change nothing, when a size is negative, not finite or too large.
    void InitHeightMapData();
    void InitDetailMapData();

    /// Lets go of `Instance` when the program ends.
    static void ForgetInstance();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CreateTiles();
    void FindRuntimeMaterials();
    Ref<Land> GetLandByWorldPosXZ(float x, float z) const;
    NATIVE_ONLY Land* TileAt(float x, float z) const;
    void RefreshCenterPosition(Vector3 centerPosition);
    void RefreshParam(Vector4 param);
    void FollowBattle();

    static inline Ref<NativeLand> _instance;
    static inline float _timeScale = 1.0f;

    /// [x][z].
    std::array<std::array<Ref<Land>, LandBlock>, LandBlock> lands;
    std::vector<Ref<Transform>> landSimpesTrans;
    Ref<Transform> _cachedTrans;
    Vector4 lastCenterParam;
    Vector3 centerPos;
    bool _customActived = true;
    Array2D<float> heightMapData = nullptr;
    Ref<Material> _runtimeMaterial;
    Ref<Material> _runtimeSimpleMaterial;
    SERIALIZED float heightRange = 0.0f;
    Ref<Texture2D> heightMapNormal;
    Array<Ref<Material>> _runtimeGrassMaterials = nullptr;
};
