#pragma once

#include "engine/scene/Behaviour.h"
#include "host/battle/paths/BulletPathData.h"

/// Free values that a scripted battle sequence keeps on an object.
class TempTriggerData : public Behaviour {
public:
    List<Ref<SceneObject>> theGameObjectList;
    List<std::string> theStrList;
    List<int> theIntList;
    List<float> theFloatList;
};

/// An authored enemy wave with its weapon and bullets, for the scripts that run it.
class EnemyTrigger : public Behaviour {
public:
    /// Asset paths of the enemy's template and of its animator set-up.
    std::string prefab;
    std::string prefabAnimatorLoadPath;
    Vector3 initScaleV3;
    /// The name of the path that the enemies follow.
    std::string path;
    int spawn_count = 5;
    /// Seconds.
    float spawn_interval = 0.5f;
    int spawn_group_count = 1;
    float spawn_group_interval = 10.0f;
    bool follow_camera_move = true;
    bool isShip = false;
    bool isTurnToPlayer = true;
    std::string weapon_name = "weapon1";
    /// Seconds.
    float fire_delay_since_enter = 2.0f;
    float fire_time = 3.0f;
    float fire_interval = 3.0f;
    float fire_speed = 25.0f;
    float fire_bullet_count = 1.0f;
    float fire_bullet_interval = 0.1f;
    std::string toward_type = "aim_direction";
    std::string bullet_prefab = "FirstShow/Bullet/Bullet.prefab";
    List<Ref<SceneObject>> theGameObjectList;
    List<std::string> theStrList;
    List<int> theIntList;
    List<float> theFloatList;
};

/// An authored weapon of the scene that emits bullets along paths, for the scripts that run it.
class SceneWeaponTrigger : public Behaviour {
public:
    Ref<SceneObject> theWeaponGO;
    Ref<SceneObject> theTargetGO;
    std::string theWeaponAudio;
    /// Seconds.
    float theAutoDestroyTime = 100.0f;
    float theEmitterDelayTime = 0.0f;
    float theEmitterIntervalTime = 0.02f;
    int theEmitterMaxCount = 1;
    std::string theEmitObjectPrefabPath;
    float theBulletSpeed = 50.0f;
    float theBulletLifetime = 5.0f;
    List<Ref<BulletPathData>> theBulletPathDataList;
    std::string theBulletHitEffectPath;
    bool theBulletHitEffectIsFollow = false;
    std::string theBulletRemoveTrigger;
    float theBulletRemoveDelayTime = 0.0f;
    List<Ref<SceneObject>> theGameObjectList;
    List<std::string> theStrList;
    List<int> theIntList;
    List<float> theFloatList;
};
