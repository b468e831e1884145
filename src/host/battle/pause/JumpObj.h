#pragma once

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"

/// Steps one animator of a jump group by hand.
class JumpAnimatorObj : public RefCounted {
public:
    explicit JumpAnimatorObj(const Ref<Animator>& anim);

    Ref<Animator> m_anim;

    /// Advances the animator at once, while it and its object are live and active.
    void OnUpdate(float deltaTime);
};

/// Counts the time of one legacy animation while its group is stepped, and shows the pose reached when it ends.
class JumpAnimationObj : public RefCounted {
public:
    explicit JumpAnimationObj(const Ref<Animation>& animation);

    Ref<Animation> m_animation;
    /// Seconds accumulated while stepped.
    float m_time = 0.0f;

    void OnUpdate(float deltaTime);
    /// Samples the clip at the time reached: wrapped when it loops, held at its end otherwise.
    void OnEnd();
};

/// Steps one particle system of a jump group by hand, and skips it ahead when the group jumps.
class JumpParticleObj : public RefCounted {
public:
    /// Seconds that a jump skips, whatever it is asked.
    static constexpr float JumpSeconds = 3.367f;

    explicit JumpParticleObj(const Ref<ParticleSystem>& particle);

    Ref<ParticleSystem> m_particle;

    void OnStart();
    void OnUpdate(float unscaledDeltaTime);
    /// Stops a one-shot system that a jump would carry past its end, and otherwise runs it ahead by its time plus
    /// the jump. Looping systems are left alone.
    void OnEnd();
};

/// What one object of a jump group drives: the animators, legacy animations and particle systems under it, found on
/// its first step or jump.
class JumpObj : public RefCounted {
public:
    explicit JumpObj(const Ref<SceneObject>& go);

    List<Ref<JumpAnimatorObj>> animatorList;
    List<Ref<JumpAnimationObj>> animationList;
    List<Ref<JumpParticleObj>> particleList;
    Ref<SceneObject> gameObject;
    bool isInit = false;

    /// Gathers the players of the object and its descendants, inactive ones included.
    void Init();
    void OnStart();
    /// Only while the object is live and active.
    void OnUpdate(float deltaTime);
    /// Skips the particle systems ahead; `dura` is not used.
    void OnJump(float dura);
    void OnEnd();
};
