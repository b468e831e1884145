#include "engine/animation/Animator.h"

#include "core/Format.h"
#include "core/Log.h"
#include "engine/animation/internal/Playback.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"
#include "engine/scene/Time.h"

namespace animation {

/// The state that a layer is in.
struct Layer {
    AnimatorState state;
    Playback playback;

    Layer(const AnimatorState& state, SceneObject& root) : state(state), playback(state.clip, root) {}

    /// A clip without a length is over at once.
    float normalizedTime() const {
        return playback.length() > 0.0f ? static_cast<float>(playback.time() / playback.length()) : 1.0f;
    }
};

} // namespace animation

namespace {

using animation::Layer;
using Animators = frame::Roster<Animator>;

void AdvanceAll(bool inPhysicsStep) {
    Animators::ForEach([=](Animator& animator) {
        if ((animator.updateMode == AnimatorUpdateMode::AnimatePhysics) != inPhysicsStep)
            return;
        const bool unscaled = animator.updateMode == AnimatorUpdateMode::UnscaledTime;
        animator.Update(unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
    });
}

const frame::System kBeforeSimulation(
    frame::Phase::Physics, "animators", [] { AdvanceAll(true); }, -1);
const frame::System kEachFrame(frame::Phase::Animation, "animators", [] { AdvanceAll(false); });

/// The first match on the layer, or on any for -1; null when there is none.
template <class Matches>
const AnimatorState* FindState(const Ref<AnimatorController>& controller, int layer, Matches matches) {
    if (!controller)
        return nullptr;
    for (const AnimatorState& state : controller->states.items()) {
        const bool usable = state.layer >= 0 && state.layer < AnimatorController::MaxLayers;
        if (usable && (layer == -1 || state.layer == layer) && matches(state))
            return &state;
    }
    return nullptr;
}

const AnimatorState* FindStateByHash(const Ref<AnimatorController>& controller, int layer, int hash) {
    return FindState(controller, layer,
                     [=](const AnimatorState& state) { return Animator::StringToHash(state.name) == hash; });
}

bool IsDue(const AnimatorTransition& transition, const Layer& layer) {
    if (!transition.from.empty() && transition.from != layer.state.name)
        return false;
    if (!transition.trigger.empty())
        return transition.exitTime <= 0.0f || std::fabs(layer.normalizedTime()) >= transition.exitTime;
    return std::fabs(layer.normalizedTime()) >= (transition.exitTime > 0.0f ? transition.exitTime : 1.0f);
}

} // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return shortNameHash == Animator::StringToHash(name);
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return tagHash == Animator::StringToHash(tag);
}

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::set_runtimeAnimatorController(const Ref<AnimatorController>& value) {
    m_controller = value;
    Rebind();
}

int Animator::layerCount() const {
    return m_controller ? m_controller->layerCount() : 0;
}

/// CRC-32.
int Animator::StringToHash(std::string_view name) {
    uint32_t hash = UINT32_MAX;
    for (const char letter : name) {
        hash ^= static_cast<uint8_t>(letter);
        for (int bit = 0; bit < 8; ++bit)
            hash = (hash >> 1) ^ (hash & 1 ? 0xEDB88320u : 0u);
    }
    return static_cast<int>(~hash);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!TryPlay(StringToHash(stateName), layer, normalizedTime))
        logging::Warning(text::Format("the animator of \"{0}\" has no state \"{1}\"", name(), stateName));
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (!TryPlay(stateNameHash, layer, normalizedTime))
        logging::Warning(text::Format("the animator of \"{0}\" has no state of hash {1}", name(), stateNameHash));
}

bool Animator::HasState(int layer, int stateNameHash) const {
    return FindStateByHash(m_controller, layer, stateNameHash) != nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    EnterFirstStates();
    if (static_cast<size_t>(layer) >= m_layers.size() || !m_layers[layer])
        return {};
    const Layer& current = *m_layers[layer];
    return {.shortNameHash = StringToHash(current.state.name),
            .tagHash = StringToHash(current.state.tag),
            .length = current.playback.length() / std::fabs(current.state.speed),
            .normalizedTime = current.normalizedTime(),
            .speed = current.state.speed,
            .loop = current.state.clip && current.state.clip->isLooping()};
}

void Animator::SetTrigger(const std::string& name) {
    m_triggers.insert(name);
}

void Animator::ResetTrigger(const std::string& name) {
    m_triggers.erase(name);
}

void Animator::Update(float deltaTime) {
    EnterFirstStates();
    for (size_t index = 0; index < m_layers.size() && IsAlive(); ++index) {
        if (!m_layers[index])
            continue;
        TakeTransition(static_cast<int>(index));
        const std::shared_ptr<Layer> layer = m_layers[index];
        layer->playback.Advance(deltaTime * speed * layer->state.speed);
    }
}

void Animator::Rebind() {
    m_layers.clear();
    m_triggers.clear();
}

void Animator::OnEnable() {
    Animators::Join(*this);
}

void Animator::OnDisable() {
    Animators::Leave(*this);
    if (!gameObject().activeInHierarchy())
        Rebind();
}

void Animator::OnDestroy() {
    Rebind();
}

void Animator::EnterFirstStates() {
    m_layers.resize(static_cast<size_t>(layerCount()));
    for (size_t index = 0; index < m_layers.size(); ++index) {
        if (m_layers[index])
            continue;
        if (const AnimatorState* first = FindState(m_controller, static_cast<int>(index), [](auto&) { return true; }))
            m_layers[index] = std::make_shared<Layer>(*first, gameObject());
    }
}

bool Animator::TryPlay(int stateNameHash, int layer, float normalizedTime) {
    const AnimatorState* state = FindStateByHash(m_controller, layer, stateNameHash);
    if (!state)
        return false;
    EnterFirstStates();
    std::shared_ptr<Layer>& current = m_layers[state->layer];
    if (current->state.name != state->name)
        current = std::make_shared<Layer>(*state, gameObject());
    if (std::isfinite(normalizedTime))
        current->playback.Seek(static_cast<double>(normalizedTime) * current->playback.length());
    return true;
}

void Animator::TakeTransition(int layer) {
    if (!m_controller)
        return;
    for (const AnimatorTransition& transition : m_controller->transitions.items()) {
        if (!IsDue(transition, *m_layers[layer]) ||
            (!transition.trigger.empty() && !m_triggers.contains(transition.trigger)))
            continue;
        const auto isNext = [&](const AnimatorState& state) { return state.name == transition.to; };
        if (const AnimatorState* next = FindState(m_controller, layer, isNext)) {
            m_triggers.erase(transition.trigger);
            m_layers[layer] = std::make_shared<Layer>(*next, gameObject());
            return;
        }
    }
}
