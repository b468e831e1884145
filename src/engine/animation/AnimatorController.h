#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateMachineBehaviour.h"

struct AnimatorState {
    std::string name;
    /// May be absent: the state then leaves the pose alone and lasts a second.
    Ref<AnimationClip> clip;
    float speed = 1.0f;
    std::string tag;
    int layer = 0;
    /// Copied for each animator that enters the state.
    List<Ref<StateMachineBehaviour>> behaviours;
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

enum class AnimatorControllerParameterType { Float = 1, Trigger = 9 };

/// A parameter that an animator starts with. Animators take floats and triggers of any name; a declared float
/// starts at its default.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
};

/// The states of an animator and the ways between them. Each layer begins in its first state, and a higher layer's
/// pose goes over a lower one's.
class AnimatorController : public DataAsset {
public:
    static constexpr int MaxLayers = 16;

    List<AnimatorState> states;
    /// The first that applies is taken.
    List<AnimatorTransition> transitions;
    List<AnimatorControllerParameter> parameters;

    /// The states' clips, each once.
    PROPERTY virtual Array<Ref<AnimationClip>> animationClips() const;
    PROPERTY int layerCount() const;

    void AddState(const std::string& name, const Ref<AnimationClip>& clip, int layer = 0, const std::string& tag = "");
    void AddTransition(const std::string& from, const std::string& to, const std::string& trigger = "",
                       float exitTime = 0.0f);
    /// Adds a behaviour to the first state of that name on the layer; throws `ArgumentError` when there is none.
    void AddStateBehaviour(const std::string& stateName, StateMachineBehaviour& behaviour, int layer = 0);
    void AddParameter(const std::string& name, AnimatorControllerParameterType type, float defaultFloat = 0.0f);

    /// The controller whose states and transitions are played: this one, the base of an override, or null when an
    /// override has none.
    NATIVE_ONLY virtual const AnimatorController* Source() const { return this; }
    /// The clip that plays where the source names `clip`.
    NATIVE_ONLY virtual Ref<AnimationClip> ClipFor(const Ref<AnimationClip>& clip) const { return clip; }
};

/// Plays the states of another controller, its base, with some of their clips replaced by name.
class AnimatorOverrideController final : public AnimatorController {
public:
    /// Bases nest at most this deep; a deeper chain plays nothing.
    static constexpr int MaxDepth = 8;

    SERIALIZED PROPERTY Ref<AnimatorController> runtimeAnimatorController() const { return m_base; }
    /// Throws `ArgumentError`, keeping the old base, for a base that is this controller or stands on it.
    PROPERTY void set_runtimeAnimatorController(const Ref<AnimatorController>& value);
    PROPERTY int overridesCount() const { return m_overrides.Count(); }
    PROPERTY Array<Ref<AnimationClip>> animationClips() const override;

    /// Plays `clip` where the base plays a clip named `originalClipName`; an absent clip takes the override away.
    void SetOverride(const std::string& originalClipName, const Ref<AnimationClip>& clip);
    /// The clip that replaces the one of that name, or none.
    Ref<AnimationClip> GetOverride(const std::string& originalClipName) const;

    NATIVE_ONLY const AnimatorController* Source() const override;
    NATIVE_ONLY Ref<AnimationClip> ClipFor(const Ref<AnimationClip>& clip) const override;

private:
    Ref<AnimatorController> m_base;
    SERIALIZED Map<std::string, Ref<AnimationClip>> m_overrides;
};
