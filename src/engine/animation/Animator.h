#pragma once

#include <map>
#include <memory>
#include <set>
#include <unordered_map>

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
///
/// Before each step it puts the bones of the skinned renderers below it back into the pose they had when it first
/// ran, so that the states' clips, and whatever later steps of the frame add to the bones, start from the same pose
/// every frame.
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
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name);
    void ResetTrigger(int id);
    bool GetTrigger(int id) const { return m_triggers.contains(id); }

    /// A float that the controller declared starts at its default, any other at 0.
    float GetFloat(const std::string& name) const;
    float GetFloat(int id) const;
    void SetFloat(const std::string& name, float value);
    void SetFloat(int id, float value);

    /// The copies of the behaviours of the state that the layer is in.
    Array<Ref<StateMachineBehaviour>> GetCurrentStateBehaviours(int layer);

    /// Advances by `deltaTime` times `speed` at once, whatever the update mode. A step of 0 shows the current pose.
    void Update(float deltaTime);
    /// Puts the bones back into their first pose, goes back to the first states and forgets the parameters.
    void Rebind();
    /// Whether it has taken its first states.
    PROPERTY bool isInitialized() const { return !m_layers.empty(); }

protected:
    using Behaviour::Update;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct RestPose {
        Ref<Transform> bone;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    void EnterFirstStates();
    bool TryPlay(int stateNameHash, int layer, float normalizedTime);
    void TakeTransition(int layer);
    std::shared_ptr<animation::Layer> Enter(const AnimatorState& state);
    void Leave(int layer);
    void CaptureRestPose();
    void RestorePose();

    Ref<AnimatorController> m_controller;
    /// Null for a layer without states. Shared, because an event may replace the layer that sends it.
    std::vector<std::shared_ptr<animation::Layer>> m_layers;
    std::set<int> m_triggers;
    std::unordered_map<int, float> m_floats;
    std::vector<RestPose> m_rest;
    /// The transforms' change count when the rest pose was last put back.
    uint64_t m_restoredAt = 0;
    /// The copies of each state's behaviours, by layer and state name.
    std::map<std::pair<int, std::string>, std::vector<Ref<StateMachineBehaviour>>> m_behaviours;
};
