#include "engine/animation/AnimatorController.h"

#include "core/Format.h"

Array<Ref<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<Ref<AnimationClip>> clips;
    for (const AnimatorState& state : states.items()) {
        if (state.clip && std::find(clips.begin(), clips.end(), state.clip) == clips.end())
            clips.push_back(state.clip);
    }
    return Array<Ref<AnimationClip>>(std::move(clips));
}

int AnimatorController::layerCount() const {
    int highest = 0;
    for (const AnimatorState& state : states.items())
        highest = std::max(highest, state.layer);
    return std::min(highest, MaxLayers - 1) + 1;
}

void AnimatorController::AddState(const std::string& name, const Ref<AnimationClip>& clip, int layer) {
    if (layer < 0 || layer >= MaxLayers)
        throw RangeError(text::Format("an animator's layer must lie between 0 and {0}", MaxLayers - 1));
    states.Add({.name = name, .clip = clip, .tag = "", .layer = layer});
}

void AnimatorController::AddTransition(const std::string& from, const std::string& to, const std::string& trigger,
                                       float exitTime) {
    transitions.Add({from, to, trigger, exitTime});
}
