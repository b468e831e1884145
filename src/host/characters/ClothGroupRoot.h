#pragma once

#include "engine/cloth/Cloth.h"

/// A named set of a model's cloth components. The mask names are kept for the scripts.
class BoneData : public RefCounted {
public:
    std::string name;
    List<Ref<Cloth>> boneList;
    List<std::string> colliderMaskList;
};

/// A named set of a model's cloth colliders, kept for the scripts.
class ColliderData : public RefCounted {
public:
    std::string name;
    List<Ref<ClothCollider>> colliderList;
};

/// Gathers a model's cloth components and colliders into named configurations, and pauses, points and resets the
/// cloth of every bone configuration together.
class CALL_ORDER(-50) ClothGroupRoot : public Behaviour {
public:
    static constexpr std::string_view defaultBoneConfigName = "default";
    static constexpr std::string_view defaultColliderConfigName = "default";

    List<Ref<BoneData>> boneDataList;
    List<Ref<ColliderData>> colliderDataList;
    /// Kept for the scripts.
    std::string boneConfigRootName = std::string(defaultBoneConfigName);
    std::string colliderConfigRootName = std::string(defaultColliderConfigName);
    /// The cloth runs from creation on.
    bool activeOnAwake = false;

    PROPERTY bool paused() const;
    /// A change enables every cloth component exactly when not paused; the same value does nothing.
    PROPERTY void set_paused(bool value);
    /// Enables every cloth component exactly when not paused, also when the value has not changed.
    void SetPaused(bool paused);
    /// Points every cloth component's world influence at `target`.
    void SetWorldInfluence(const Ref<Transform>& target);
    /// Resets every cloth component to the pose after `frameCount` frames (0: at the end of this frame; below 0: at
    /// once), to calm down over `settleTime` seconds. Throws `ArgumentError` for a settling time that is not finite.
    void ResumeLocation(int frameCount, float settleTime);

protected:
    void Awake() override;

private:
    Routine ResetLater(int frameCount, float settleTime);
    void ResetNow(float settleTime);
    void ApplyPaused();

    SERIALIZED bool _paused = true;
};
