/*
 * Runs a controller's states, one current state per layer. Two frame systems share the animators
 * out by update mode; Update then restores the rest pose and, layer by layer, takes a due
 * transition, announces a new state, advances its playback and tells its behaviours. Layers are
 * filled lazily by EnterFirstStates, which queries and Play calls also go through. Behaviours run
 * in the middle of this and may switch states or destroy the animator, which is why layers are
 * shared and states are copied before use.
 */
#include "engine/animation/Animator.h"

#include "core/Format.h"
#include "core/Log.h"
#include "engine/animation/internal/Playback.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace animation {

/// The state that a layer is in.
struct Layer {
    AnimatorState state;
    Playback playback;
    /// This animator's copies of the state's behaviours.
    std::vector<Ref<StateMachineBehaviour>> behaviours;
    // Set when Update announces the state and cleared by Leave, so that OnStateExit goes out only
    // after a matching entry. A state replaced before its first update gets neither message.
    bool entered = false;

    // Computed once per entry, since InfoOf needs both hashes at every update.
    const int nameHash;
    const int tagHash;

    Layer(const AnimatorState& state, SceneObject& root)
        : state(state), playback(state.clip, root), nameHash(Animator::StringToHash(state.name)),
          tagHash(Animator::StringToHash(state.tag)) {}

    /// A clip without a length is over at once.
    float normalizedTime() const {
        return playback.length() > 0.0f ? static_cast<float>(playback.time() / playback.length()) : 1.0f;
    }
};

} // namespace animation

namespace {

using animation::Layer;
using Animators = frame::Roster<Animator>;

// Runs in both the physics and the animation phase; the comparison lets each animator through in
// just one of them, or it would advance twice.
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

const std::vector<AnimatorState>& StatesOf(const Ref<AnimatorController>& controller) {
    // Static, because the function returns a reference that must outlive the call even when there
    // is no controller.
    static const std::vector<AnimatorState> kNone;
    const AnimatorController* source = controller ? controller->Source() : nullptr;
    return source ? source->states.items() : kNone;
}

const std::vector<AnimatorTransition>& TransitionsOf(const Ref<AnimatorController>& controller) {
    static const std::vector<AnimatorTransition> kNone;
    const AnimatorController* source = controller ? controller->Source() : nullptr;
    return source ? source->transitions.items() : kNone;
}

/// The first match on the layer, or on any for -1; null when there is none.
template <class Matches>
const AnimatorState* FindState(const Ref<AnimatorController>& controller, int layer, Matches matches) {
    for (const AnimatorState& state : StatesOf(controller)) {
        // The state list can be filled without AddState and its range check. Skipping such layers
        // here keeps every state found within the range of layerCount, so its layer can index
        // m_layers.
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

// An empty source matches whatever state is current. With a trigger, an exit time of 0 or less
// means at once; without one it means after one full play. An exit time of 0.75 on a 2 second clip
// is reached at 1.5 seconds. The absolute value lets states that play backward, whose time may be
// negative, reach it too. Whether the trigger is set is checked by TakeTransition.
bool IsDue(const AnimatorTransition& transition, const Layer& layer) {
    if (!transition.from.empty() && transition.from != layer.state.name)
        return false;
    if (!transition.trigger.empty())
        return transition.exitTime <= 0.0f || std::fabs(layer.normalizedTime()) >= transition.exitTime;
    return std::fabs(layer.normalizedTime()) >= (transition.exitTime > 0.0f ? transition.exitTime : 1.0f);
}

// The length allows for the state's speed but not the animator's: a 2 second clip at speed 0.5, or
// at -0.5, reports 4.
AnimatorStateInfo InfoOf(const Layer& current) {
    return {.shortNameHash = current.nameHash,
            .tagHash = current.tagHash,
            .length = current.playback.length() / std::fabs(current.state.speed),
            .normalizedTime = current.normalizedTime(),
            .speed = current.state.speed,
            .loop = current.state.clip && current.state.clip->isLooping()};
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

// The new controller is in place before Rebind, so OnStateExit of the old states already sees it.
// Setting the same controller again is a full reset as well.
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
        // The cast stops a negative char from being sign-extended, which would disturb the upper
        // bits for non-ASCII names.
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
    // The cast turns a negative layer into a huge index, so one comparison refuses both ends.
    if (static_cast<size_t>(layer) >= m_layers.size() || !m_layers[layer])
        return {};
    return InfoOf(*m_layers[layer]);
}

void Animator::SetTrigger(const std::string& name) {
    SetTrigger(StringToHash(name));
}

void Animator::SetTrigger(int id) {
    m_triggers.insert(id);
}

void Animator::ResetTrigger(const std::string& name) {
    ResetTrigger(StringToHash(name));
}

void Animator::ResetTrigger(int id) {
    m_triggers.erase(id);
}

float Animator::GetFloat(const std::string& name) const {
    return GetFloat(StringToHash(name));
}

float Animator::GetFloat(int id) const {
    // A value that was set wins over the declared default, even if it is 0. Reading a default
    // stores nothing, so it is looked up by hash again each time.
    if (const auto found = m_floats.find(id); found != m_floats.end())
        return found->second;
    const AnimatorController* source = m_controller ? m_controller->Source() : nullptr;
    if (!source)
        return 0.0f;
    for (const AnimatorControllerParameter& parameter : source->parameters.items()) {
        if (parameter.type == AnimatorControllerParameterType::Float && StringToHash(parameter.name) == id)
            return parameter.defaultFloat;
    }
    return 0.0f;
}

void Animator::SetFloat(const std::string& name, float value) {
    SetFloat(StringToHash(name), value);
}

void Animator::SetFloat(int id, float value) {
    m_floats[id] = value;
}

Array<Ref<StateMachineBehaviour>> Animator::GetCurrentStateBehaviours(int layer) {
    EnterFirstStates();
    if (static_cast<size_t>(layer) >= m_layers.size() || !m_layers[layer])
        return Array<Ref<StateMachineBehaviour>>(std::vector<Ref<StateMachineBehaviour>>());
    return Array<Ref<StateMachineBehaviour>>(std::vector<Ref<StateMachineBehaviour>>(m_layers[layer]->behaviours));
}

void Animator::Update(float deltaTime) {
    EnterFirstStates();
    if (m_layers.empty())
        return;
    // Must come before any layer advances, or it would wipe out the poses that the clips write.
    RestorePose();
    for (size_t index = 0; index < m_layers.size() && IsAlive(); ++index) {
        if (!m_layers[index])
            continue;
        const int layerIndex = static_cast<int>(index);
        TakeTransition(layerIndex);
        // Fetched after the transition, so that a state entered by it is announced and advanced in
        // this same update. The local reference keeps the layer alive if a behaviour replaces it.
        const std::shared_ptr<Layer> layer = m_layers[index];
        if (!layer->entered) {
            // Set before the calls, so that a behaviour that switches state from OnStateEnter
            // still causes an OnStateExit.
            layer->entered = true;
            const AnimatorStateInfo info = InfoOf(*layer);
            for (const Ref<StateMachineBehaviour>& behaviour : layer->behaviours) {
                if (behaviour && IsAlive())
                    logging::Guarded([&] { behaviour->OnStateEnter(*this, info, layerIndex); });
            }
        }
        // The three factors multiply: a step of 0.1 at animator speed 2 and state speed 0.5
        // advances the clip by 0.1.
        layer->playback.Advance(deltaTime * speed * layer->state.speed);
        // Taken again, because the time has moved on since the entry message.
        const AnimatorStateInfo info = InfoOf(*layer);
        for (const Ref<StateMachineBehaviour>& behaviour : layer->behaviours) {
            // After a behaviour has switched the state with Play, the old state's remaining
            // behaviours get no update, as Leave has already sent them their exit.
            if (behaviour && IsAlive() && m_layers[index] == layer)
                logging::Guarded([&] { behaviour->OnStateUpdate(*this, info, layerIndex); });
        }
    }
}

// The exits go first, while triggers and floats can still be read. The captured rest pose is kept,
// so bones already known return to their very first pose after later rebinds too.
void Animator::Rebind() {
    for (size_t index = 0; index < m_layers.size(); ++index)
        Leave(static_cast<int>(index));
    RestorePose();
    m_layers.clear();
    m_triggers.clear();
    m_floats.clear();
    m_behaviours.clear();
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

// Builds the layer without announcing it or storing it; the caller puts it into m_layers and the
// next Update sends OnStateEnter. The behaviour copies are made at the first entry and reused at
// later ones, so what they hold carries over between visits until Rebind.
std::shared_ptr<Layer> Animator::Enter(const AnimatorState& state) {
    AnimatorState played = state;
    // Asked of the assigned controller and not of its source, so that overrides take effect.
    played.clip = m_controller ? m_controller->ClipFor(state.clip) : state.clip;
    const auto layer = std::make_shared<Layer>(played, gameObject());
    std::vector<Ref<StateMachineBehaviour>>& copies = m_behaviours[{state.layer, state.name}];
    if (copies.empty()) {
        for (const Ref<StateMachineBehaviour>& behaviour : state.behaviours) {
            if (behaviour)
                copies.push_back(InstantiateAs(*behaviour));
        }
    }
    layer->behaviours = copies;
    return layer;
}

// Sends the exit but leaves the layer in its slot for the caller to replace.
void Animator::Leave(int layer) {
    const std::shared_ptr<Layer> current = m_layers[static_cast<size_t>(layer)];
    if (!current || !current->entered)
        return;
    // Cleared before the calls, so that a nested Leave cannot send the exit twice.
    current->entered = false;
    const AnimatorStateInfo info = InfoOf(*current);
    for (const Ref<StateMachineBehaviour>& behaviour : current->behaviours) {
        if (behaviour)
            logging::Guarded([&] { behaviour->OnStateExit(*this, info, layer); });
    }
}

// Can be called at any time, as it fills only empty slots. The rest pose is captured when there
// are no layers yet, before a state's clip has moved the bones. The first state listed for a layer
// is its starting state.
void Animator::EnterFirstStates() {
    if (m_layers.empty() && layerCount() > 0)
        CaptureRestPose();
    m_layers.resize(static_cast<size_t>(layerCount()));
    for (size_t index = 0; index < m_layers.size(); ++index) {
        if (m_layers[index])
            continue;
        if (const AnimatorState* first = FindState(m_controller, static_cast<int>(index), [](auto&) { return true; }))
            m_layers[index] = Enter(*first);
    }
}

bool Animator::TryPlay(int stateNameHash, int layer, float normalizedTime) {
    const AnimatorState* state = FindStateByHash(m_controller, layer, stateNameHash);
    if (!state)
        return false;
    // A copy, because the behaviours called by Leave may change the controller's list and leave
    // the pointer dangling.
    const AnimatorState wanted = *state;
    EnterFirstStates();
    // The slot cannot be null: the state found lies on this layer, so EnterFirstStates had one to
    // enter. A layer of -1 has been resolved to the state's own by now.
    if (m_layers[wanted.layer]->state.name != wanted.name) {
        Leave(wanted.layer);
        m_layers[wanted.layer] = Enter(wanted);
    }
    // The default of minus infinity means that no time was given. Otherwise 0.25 on a 4 second
    // clip seeks to 1 second.
    if (std::isfinite(normalizedTime)) {
        animation::Playback& playback = m_layers[wanted.layer]->playback;
        playback.Seek(static_cast<double>(normalizedTime) * playback.length());
    }
    return true;
}

// Takes at most one transition per call, the first in list order that is due and has its target on
// this layer. One without such a target is passed over and its trigger stays set. A used trigger
// is erased for the whole animator, so higher layers, which come later in the update, no longer
// see it.
void Animator::TakeTransition(int layer) {
    for (const AnimatorTransition& transition : TransitionsOf(m_controller)) {
        if (!IsDue(transition, *m_layers[layer]) ||
            (!transition.trigger.empty() && !m_triggers.contains(StringToHash(transition.trigger))))
            continue;
        const auto isNext = [&](const AnimatorState& state) { return state.name == transition.to; };
        if (const AnimatorState* next = FindState(m_controller, layer, isNext)) {
            const AnimatorState wanted = *next;
            if (!transition.trigger.empty())
                m_triggers.erase(StringToHash(transition.trigger));
            Leave(layer);
            // OnStateExit may have destroyed the animator.
            if (IsAlive())
                m_layers[layer] = Enter(wanted);
            return;
        }
    }
}

void Animator::CaptureRestPose() {
    for (const Ref<SkinnedMeshRenderer>& renderer : gameObject().GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        for (const Ref<Transform>& bone : renderer->bones()) {
            // Renderers can share bones, and a capture after Rebind meets old ones again; the
            // first pose recorded for a bone is the one that counts.
            const bool known =
                std::any_of(m_rest.begin(), m_rest.end(), [&](const RestPose& rest) { return rest.bone == bone; });
            if (bone && !known)
                m_rest.push_back({bone, bone->localPosition(), bone->localRotation(), bone->localScale()});
        }
    }
}

/// Writes only what differs, so that the bones that nothing moved keep their world placements; a bone that has not
/// changed since the last restore is not even compared.
void Animator::RestorePose() {
    for (const RestPose& rest : m_rest) {
        // The reference keeps even a destroyed bone's memory, whose count then stands still: look at that first.
        if (!rest.bone.get() || rest.bone.get()->localChangeCount() <= m_restoredAt || !rest.bone)
            continue;
        const Ref<Transform>& bone = rest.bone;
        if (!bone->localPosition().Equals(rest.position))
            bone->set_localPosition(rest.position);
        if (!bone->localRotation().Equals(rest.rotation))
            bone->set_localRotation(rest.rotation);
        if (!bone->localScale().Equals(rest.scale))
            bone->set_localScale(rest.scale);
    }
    // Read after the writes above, so that the restore's own changes do not count as new ones next
    // time.
    m_restoredAt = Transform::changeCount();
}
