#pragma once

#include "engine/scene/DataAsset.h"

class Animator;
struct AnimatorStateInfo;

/// Work attached to an animator state. Each animator runs copies of its own, so the fields of one are kept per
/// animator. The state is entered at the first update spent in it, updated at every update after it has advanced
/// (the first one too), and left when another state takes its layer or the animator is reset.
class StateMachineBehaviour : public DataAsset {
public:
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex);
};
