/*
 * Drives the effects under one object by hand, through one small player for each component.
 * Animators and particle systems really advance with each step, while legacy animations only count
 * time and show their pose at the end. The players are gathered once, on the first step with the
 * object active or on the first jump. A jump and the end of the group share
 * `JumpParticleObj::OnEnd`, so both skip the particles ahead.
 */
#include "host/battle/pause/JumpObj.h"

#include <cmath>

#include "core/Format.h"
#include "core/Log.h"

namespace {

bool IsLiveAndActive(const Ref<Component>& component) {
    return component && component->gameObject().IsAlive() && component->gameObject().activeInHierarchy();
}

template <class Player, class Served>
void Gather(SceneObject& root, List<Ref<Player>>& players) {
    for (const Ref<Served>& served : root.GetComponentsInChildren<Served>(true)) {
        if (served)
            players.Add(New<Player>(served));
    }
}

template <class Player, class Step>
void Each(const List<Ref<Player>>& players, Step step) {
    // A player may reach a script, which may change the list.
    const std::vector<Ref<Player>> snapshot(players.items().begin(), players.items().end());
    for (const Ref<Player>& player : snapshot) {
        if (player)
            step(*player);
    }
}

} // namespace

JumpAnimatorObj::JumpAnimatorObj(const Ref<Animator>& anim) : m_anim(anim) {}

void JumpAnimatorObj::OnUpdate(float deltaTime) {
    if (IsLiveAndActive(m_anim))
        m_anim->Update(deltaTime);
}

JumpAnimationObj::JumpAnimationObj(const Ref<Animation>& animation) : m_animation(animation) {}

void JumpAnimationObj::OnUpdate(float deltaTime) {
    // Only the time is summed here; nothing is sampled until `OnEnd`. An animation set to play
    // automatically counts even when it is not playing.
    if (IsLiveAndActive(m_animation) && (m_animation->isPlaying() || m_animation->playAutomatically))
        m_time += deltaTime;
}

void JumpAnimationObj::OnEnd() {
    // The clip is tested again, as it may have been taken away since `Init` looked.
    if (!m_animation || !m_animation->gameObject().IsAlive() || !m_animation->clip)
        return;
    const Ref<AnimationClip> clip = m_animation->clip;
    const float length = clip->length();
    // With 2.5 seconds counted on a 1 second clip, a looping one is sampled at 0.5 and another at
    // 1. A looping clip of zero length makes `fmod` return NaN, which the next line turns into 0.
    const float at = clip->isLooping() ? std::fmod(m_time, length) : std::min(m_time, length);
    clip->SampleAnimation(m_animation->gameObject(), std::isfinite(at) ? at : 0.0f);
}

JumpParticleObj::JumpParticleObj(const Ref<ParticleSystem>& particle) : m_particle(particle) {}

void JumpParticleObj::OnStart() {}

void JumpParticleObj::OnUpdate(float unscaledDeltaTime) {
    if (IsLiveAndActive(m_particle))
        m_particle->Simulate(unscaledDeltaTime, true, false);
}

void JumpParticleObj::OnEnd() {
    if (!IsLiveAndActive(m_particle) || m_particle->loop)
        return;
    const float time = m_particle->time();
    // At time 1 without a delay, the jump reaches 4.367: a system lasting 4 seconds is stopped,
    // one lasting 5 is simulated further.
    if (time + JumpSeconds >= m_particle->startDelay + m_particle->duration)
        m_particle->Stop();
    else
        m_particle->Simulate(time + JumpSeconds, false, false, false);
}

JumpObj::JumpObj(const Ref<SceneObject>& go) : gameObject(go) {}

void JumpObj::Init() {
    logging::Error(text::Format("增加强制跳过特效：{0}", gameObject ? gameObject->name() : std::string()));
    if (gameObject) {
        Gather<JumpAnimatorObj, Animator>(*gameObject, animatorList);
        // Not done through `Gather`, because an animation without a clip gets no player: there
        // would be nothing to sample at its end.
        for (const Ref<Animation>& animation : gameObject->GetComponentsInChildren<Animation>(true)) {
            if (animation && animation->clip)
                animationList.Add(New<JumpAnimationObj>(animation));
        }
        Gather<JumpParticleObj, ParticleSystem>(*gameObject, particleList);
    }
    // Set even when there is no object, so the gathering is not repeated; effects attached
    // afterwards get no player.
    isInit = true;
}

void JumpObj::OnStart() {
    Each(particleList, [](JumpParticleObj& player) { player.OnStart(); });
}

void JumpObj::OnUpdate(float deltaTime) {
    // Comes before `Init`, so an inactive object is not gathered by a step.
    if (!gameObject || !gameObject->activeInHierarchy())
        return;
    if (!isInit)
        Init();
    Each(animatorList, [=](JumpAnimatorObj& player) { player.OnUpdate(deltaTime); });
    Each(animationList, [=](JumpAnimationObj& player) { player.OnUpdate(deltaTime); });
    Each(particleList, [=](JumpParticleObj& player) { player.OnUpdate(deltaTime); });
}

void JumpObj::OnJump(float /*dura*/) {
    // No active check here: a jump gathers even under an inactive object, though
    // `JumpParticleObj::OnEnd` then passes over its inactive systems.
    if (!isInit)
        Init();
    Each(particleList, [](JumpParticleObj& player) { player.OnEnd(); });
}

// Does not gather, so an object that was never stepped or jumped has empty lists and ends without
// effect. Animators need no closing step, having been advanced all along.
void JumpObj::OnEnd() {
    Each(animationList, [](JumpAnimationObj& player) { player.OnEnd(); });
    Each(particleList, [](JumpParticleObj& player) { player.OnEnd(); });
}
