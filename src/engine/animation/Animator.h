#pragma once

#include <memory>
#include <set>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Behaviour.h"

namespace animation {
struct Layer;
}

enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

/// The state that a layer is in; all zero when it has none.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int tagHash = 0;
    /// Seconds that the clip takes at the state's own speed.
    float length = 0.0f;
    /// How many times the clip has played.
    float normalizedTime = 0.0f;
    float speed = 0.0f;
    bool loop = false;

    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

/// Runs the states of a controller on its object. Disabling it holds the state; deactivating the object resets it.
class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    SERIALIZED PROPERTY Ref<AnimatorController> runtimeAnimatorController() const { return m_controller; }
    PROPERTY void set_runtimeAnimatorController(const Ref<AnimatorController>& value);
    PROPERTY int layerCount() const;

    static int StringToHash(std::string_view name);

    /// Enters a state, whose pose shows at the next update; layer -1 is the first that has it. Without a time, a state
    /// that is already current goes on. An unknown state logs a warning.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = Mathf::NegativeInfinity);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = Mathf::NegativeInfinity);
    bool HasState(int layer, int stateNameHash) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);

    /// A trigger stays set until a transition uses it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    /// Advances by `deltaTime` times `speed` at once, whatever the update mode.
    void Update(float deltaTime);
    /// Goes back to the first states and forgets the triggers.
    void Rebind();

protected:
    using Behaviour::Update;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EnterFirstStates();
    bool TryPlay(int stateNameHash, int layer, float normalizedTime);
    void TakeTransition(int layer);

    Ref<AnimatorController> m_controller;
    /// Null for a layer without states. Shared, because an event may replace the layer that sends it.
    std::vector<std::shared_ptr<animation::Layer>> m_layers;
    std::set<std::string> m_triggers;
};
