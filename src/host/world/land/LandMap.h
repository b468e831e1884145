#pragma once

#include "host/world/land/Land.h"

class Camera;

/// The older land: nine detailed tiles, twelve simple ones and four pieces of distant scenery that follow a camera.
/// Its object must stand at the origin, and its templates must be set before the object is first active.
class LandMap : public Behaviour {
public:
    /// The map created last.
    static inline Ref<LandMap> Ins;

    /// Each becomes the first of its kind, and the template of the others.
    Ref<SceneObject> landPrefab;
    Ref<SceneObject> landPrefabSimple;
    Ref<SceneObject> roundPrefab;
    NOT_SERIALIZED Ref<Texture2D> heightMapNormal;
    /// By slot: rows from +z to -z, each from -x to +x.
    NOT_SERIALIZED Array<Ref<Land>> lands;
    NOT_SERIALIZED Array<Ref<SceneObject>> landSimpes;
    NOT_SERIALIZED Array<Ref<SceneObject>> rounds;
    Ref<Camera> mainCamera;

    /// The centre of the centre tile.
    PROPERTY static Vector3 CenterPos();

    /// Meant for points on the nine tiles. 0 without a map, and for most points beyond them.
    static float GetHeight(Vector3 wsPos);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FollowCamera();
    /// Shifts rows and columns so that the tile in `slot` becomes the centre.
    void CenterOn(int slot);
    void PlaceTiles(Vector3 center);
    void PlaceRounds();

    static inline Vector3 _centerPos;

    Vector3 roundbasePos;
    float heightRange = 0.0f;
};
