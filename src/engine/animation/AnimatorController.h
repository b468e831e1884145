#pragma once

#include "engine/animation/AnimationClip.h"

struct AnimatorState {
    std::string name;
    /// May be absent: the state then leaves the pose alone and lasts a second.
    Ref<AnimationClip> clip;
    float speed = 1.0f;
    std::string tag;
    int layer = 0;
};

/// A change of state, which happens at once and without blending.
struct AnimatorTransition {
    /// Empty for every state of the layer of `to`.
    std::string from;
    std::string to;
    /// The trigger that it waits for and uses up; empty for none.
    std::string trigger;
    /// How many times the state's clip must have played. A transition without a trigger and with 0 here waits for 1.
    float exitTime = 0.0f;
};

/// The states of an animator and the ways between them. Each layer begins in its first state, and a higher layer's
/// pose goes over a lower one's.
class AnimatorController : public DataAsset {
public:
    static constexpr int MaxLayers = 16;

    List<AnimatorState> states;
    /// The first that applies is taken.
    List<AnimatorTransition> transitions;

    /// The states' clips, each once.
    PROPERTY Array<Ref<AnimationClip>> animationClips() const;
    PROPERTY int layerCount() const;

    void AddState(const std::string& name, const Ref<AnimationClip>& clip, int layer = 0);
    void AddTransition(const std::string& from, const std::string& to, const std::string& trigger = "",
                       float exitTime = 0.0f);
};
