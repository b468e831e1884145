#pragma once

#include "engine/scene/Behaviour.h"

/// Keeps a character's forearm twist bones on the forearm after animation: each late frame the first twist bone
/// takes the forearm's placement, and the second blends from the forearm's rotation toward the hand's rest.
class RoleAnimationRotationSync : public Behaviour {
public:
    /// One arm: the name endings of its four bones, and the bones found at the start.
    struct SyncData {
        std::string sourceEnds;
        std::string sourceChildEnds;
        std::string targetEnds;
        std::string targetChildEnds;
        Ref<Transform> source;
        Ref<Transform> sourceChild;
        Ref<Transform> target;
        Ref<Transform> targetChild;
        /// Under the target child, with the source child's rest rotation; made at the start when not set.
        Ref<Transform> targetAssist;
    };

    List<SyncData> _syncDataList{
        SyncData{"R ForeTwist", "R ForeTwist1", "R Forearm", "R Hand"},
        SyncData{"L ForeTwist", "L ForeTwist1", "L Forearm", "L Hand"},
    };
    /// Kept for the scripts.
    float firstScale = 1.0f / 3.0f;
    /// The blend weight of the second twist bone toward the assist rotation.
    float secondScale = 2.0f / 3.0f;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
};
