#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/scene/Behaviour.h"

/// A field of cloud tiles 200 m apart below an air battle: 3 x 3 detailed tiles in a ring of simple ones 1 m lower,
/// which re-centres in whole tiles onto the detailed tile that holds `MoveTrans`, so that the field seems endless.
/// The tiles are made once, when the map is, from its two templates, which are themselves the first tiles.
class CloudMap : public Behaviour {
public:
    /// Metres between tile centres, and half of it: a tile covers [x - 100, x + 100) by [z - 100, z + 100).
    static constexpr float TileSpacing = 200.0f;

    Ref<SceneObject> cloudPrefab;
    Ref<SceneObject> cloudPrefabSimple;
    Array<Ref<SceneObject>> clouds;
    Array<Ref<SceneObject>> cloudSimples;
    /// The child "round", which stays on `MoveTrans`.
    Ref<Transform> roundTrans;
    /// Tiles of each kind; the default ones fill the 7 x 7 block exactly.
    int all = 9;
    int simpleAll = 40;
    /// The followed object.
    Ref<Transform> MoveTrans;
    /// The position of the detailed tile that holds the followed object.
    Vector3 centerPos;
    /// Metres; the simple tiles lie 1 m lower.
    float Cloud_high = -15.0f;

    /// The first cloud map made that is still alive.
    PROPERTY static Ref<CloudMap> Instance();
    /// The shared material of the first child's renderer; absent when the map had none.
    PROPERTY Ref<Material> runtimeMaterial() const;

    /// Whether the point lies in the tile's square (x and z only).
    bool IsInCloud(Vector3 wsPos, SceneObject& cloudObject);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Array<Ref<SceneObject>> MakeTiles(const Ref<SceneObject>& prefab, int count);
    void LayoutDetailed();
    void LayoutSimple();
    void FindRuntimeMaterial();

    static inline Weak<CloudMap> _instance;
    Ref<Material> _runtimeMaterial;
};

/// Scrolls a texture of its renderer's own material at a steady speed of scaled time.
class CloudAutoMove : public Behaviour {
public:
    /// Texture units a second.
    Vector2 Speed;
    std::string paramName = "_NoiseMoveMap";

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Material> mat;
    Vector2 offset;
};

/// Keeps a cloud mesh under the main camera, and shifts its texture by the camera's motion so that the clouds seem to
/// stand still.
class MeshCloudHandle : public Behaviour {
public:
    /// Scales the offset that the shader gets.
    float OffsetMaxMin = 0.0f;
    /// Metres from the camera's ground point.
    Vector3 MeshCloudPosOffset;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Camera> m_curCamera;
    Ref<Material> m_cloudMat;
    int m_uvOffID = 0;
    Vector3 m_uvoff;
    Vector3 m_CamLastPos;
    Vector3 m_CameCurPos;
    Vector3 m_toShader;
    Vector2 m_NoisetexTile;
};
