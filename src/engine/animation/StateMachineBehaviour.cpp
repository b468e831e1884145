/*
 * Gives the three state callbacks empty bodies, so that a behaviour overrides just those it needs
 * and the rest do nothing when called.
 */
#include "engine/animation/StateMachineBehaviour.h"

void StateMachineBehaviour::OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                                         int /*layerIndex*/) {}

void StateMachineBehaviour::OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                                          int /*layerIndex*/) {}

void StateMachineBehaviour::OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                                        int /*layerIndex*/) {}
