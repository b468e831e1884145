#pragma once

#include "engine/animation/StateMachineBehaviour.h"

/// Sets an animator trigger once its state has lasted a delay, and again after each further delay while it stays.
class AnimDelay : public StateMachineBehaviour {
public:
    /// The delay, or the upper bound of a random one; seconds.
    float delayMaxTime = 0.0f;
    float delayMinTime = 0.0f;
    std::string nextTriggerName;
    bool isRandomTime = false;
    /// Time spent in the state since entering it or since the trigger was last set.
    float delayTicks = 0.0f;
    /// The delay of the current visit.
    float delayTime = 0.0f;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

/// Sets one of several triggers, chosen at random on entering the state, after a random delay, and again after each
/// further delay while the state lasts.
class RandomAnimDelay : public StateMachineBehaviour {
public:
    float randomMinTime = 30.0f;
    float randomMaxTime = 40.0f;
    Array<std::string> triggerNames;
    float delayTicks = 0.0f;
    float triggerTime = 0.0f;
    /// The trigger of the current visit; empty when none was chosen.
    std::string triggerName;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};
