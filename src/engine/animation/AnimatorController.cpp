/*
 * Stores the states, transitions and parameters that animators read, and lets an override
 * controller swap clips on top of another controller. Source follows the bases down to the
 * controller that owns the lists, while ClipFor climbs back up through the replacements. Callers
 * take the lists from the first and ask the assigned controller for each clip.
 */
#include "engine/animation/AnimatorController.h"

#include "core/Format.h"

namespace {

Array<Ref<AnimationClip>> ClipsOf(const AnimatorController& controller) {
    std::vector<Ref<AnimationClip>> clips;
    const AnimatorController* source = controller.Source();
    for (const AnimatorState& state : source ? source->states.items() : std::vector<AnimatorState>{}) {
        const Ref<AnimationClip> clip = controller.ClipFor(state.clip);
        // Compared after replacement, so two states whose clips are overridden by the same one
        // list it once.
        if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end())
            clips.push_back(clip);
    }
    return Array<Ref<AnimationClip>>(std::move(clips));
}

} // namespace

Array<Ref<AnimationClip>> AnimatorController::animationClips() const {
    return ClipsOf(*this);
}

int AnimatorController::layerCount() const {
    const AnimatorController* source = Source();
    if (!source)
        return 0;
    // Starting at 0 gives a controller without states one layer. States on layers 0 and 2 give
    // three, with layer 1 left empty.
    int highest = 0;
    for (const AnimatorState& state : source->states.items())
        highest = std::max(highest, state.layer);
    return std::min(highest, MaxLayers - 1) + 1;
}

void AnimatorController::AddState(const std::string& name, const Ref<AnimationClip>& clip, int layer,
                                  const std::string& tag) {
    if (layer < 0 || layer >= MaxLayers)
        throw RangeError(text::Format("an animator's layer must lie between 0 and {0}", MaxLayers - 1));
    states.Add({.name = name, .clip = clip, .tag = tag, .layer = layer, .behaviours = {}});
}

void AnimatorController::AddTransition(const std::string& from, const std::string& to, const std::string& trigger,
                                       float exitTime) {
    transitions.Add({from, to, trigger, exitTime});
}

void AnimatorController::AddStateBehaviour(const std::string& stateName, StateMachineBehaviour& behaviour, int layer) {
    // AddState accepts repeated names; only the first match gets the behaviour, which is also the
    // one that an animator finds by name.
    for (AnimatorState& state : states.items()) {
        if (state.name == stateName && state.layer == layer) {
            state.behaviours.Add(&behaviour);
            return;
        }
    }
    throw ArgumentError(text::Format("the controller has no state \"{0}\" on layer {1}", stateName, layer));
}

void AnimatorController::AddParameter(const std::string& name, AnimatorControllerParameterType type,
                                      float defaultFloat) {
    parameters.Add({name, type, defaultFloat});
}

void AnimatorOverrideController::set_runtimeAnimatorController(const Ref<AnimatorController>& value) {
    // A base that leads back here would hold this controller alive through itself for ever.
    for (const AnimatorController* base = value.get(); base;) {
        // Checked before the assignment, so a refused base leaves the old one in place. A null
        // value skips the loop and clears the base.
        if (base == this)
            throw ArgumentError("an override controller cannot stand on itself, directly or through its bases");
        const auto* override = dynamic_cast<const AnimatorOverrideController*>(base);
        base = override ? override->m_base.get() : nullptr;
    }
    m_base = value;
}

Array<Ref<AnimationClip>> AnimatorOverrideController::animationClips() const {
    return ClipsOf(*this);
}

void AnimatorOverrideController::SetOverride(const std::string& originalClipName, const Ref<AnimationClip>& clip) {
    if (clip)
        m_overrides.Set(originalClipName, clip);
    else
        m_overrides.Remove(originalClipName);
}

Ref<AnimationClip> AnimatorOverrideController::GetOverride(const std::string& originalClipName) const {
    return m_overrides.GetOr(originalClipName, nullptr);
}

// Null when a base is missing or the chain is too long: at most MaxDepth overrides, this one
// included, may stand above the plain controller. Callers treat null as having no states.
const AnimatorController* AnimatorOverrideController::Source() const {
    const AnimatorController* source = this;
    for (int depth = 0; depth <= MaxDepth; ++depth) {
        const auto* override = dynamic_cast<const AnimatorOverrideController*>(source);
        if (!override)
            return source;
        if (!override->m_base)
            return nullptr;
        source = override->m_base.get();
    }
    return nullptr;
}

Ref<AnimationClip> AnimatorOverrideController::ClipFor(const Ref<AnimationClip>& clip) const {
    // The bases replace first, and the name of their result is looked up here. If the base turns
    // "walk" into "run" and this one turns "run" into "sprint", "walk" ends as "sprint", and an
    // entry for "walk" here would not be used. Asking Source first also bounds the recursion,
    // since a chain that is too long is not followed.
    const Ref<AnimationClip> inner = m_base && Source() ? m_base->ClipFor(clip) : clip;
    if (inner) {
        if (const Ref<AnimationClip> replaced = GetOverride(inner->name()))
            return replaced;
    }
    return inner;
}
