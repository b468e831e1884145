/*
 * Two state behaviours that add up frame time while their state is active and set a trigger when a
 * delay is reached. The delay is drawn on entry and kept for the whole visit, so repeats within it
 * are evenly spaced.
 */
#include "host/characters/AnimDelay.h"

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/Time.h"

void AnimDelay::OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    delayTicks = 0.0f;
    delayTime = isRandomTime ? Random::Range(delayMinTime, delayMaxTime) : delayMaxTime;
}

void AnimDelay::OnStateUpdate(Animator& animator, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    delayTicks += Time::deltaTime();
    // Without a trigger name the time just keeps growing.
    if (delayTime <= delayTicks && !nextTriggerName.empty()) {
        // Starts again from zero and drops any overshoot.
        delayTicks = 0.0f;
        animator.SetTrigger(nextTriggerName);
    }
}

void AnimDelay::OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    delayTicks = 0.0f;
}

void RandomAnimDelay::OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    delayTicks = 0.0f;
    triggerTime = Random::Range(randomMinTime, randomMaxTime);
    // The integer range leaves out its upper end, so the index stays valid. With no names,
    // `triggerName` stays empty and the update does nothing.
    if (triggerNames && triggerNames.Count() > 0)
        triggerName = triggerNames[Random::Range(0, triggerNames.Count())];
}

void RandomAnimDelay::OnStateUpdate(Animator& animator, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    if (triggerName.empty())
        return;
    delayTicks += Time::deltaTime();
    if (triggerTime <= delayTicks) {
        delayTicks = 0.0f;
        animator.SetTrigger(triggerName);
    }
}

void RandomAnimDelay::OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    delayTicks = 0.0f;
    // Keeps this visit's choice from carrying over to a later one.
    triggerName.clear();
}
