#pragma once

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"

/// Lets the effects under an object play on while the battle stands still: on request its animators run in unscaled
/// time and its particle systems are stepped by the scripts, and afterwards everything goes back.
class BridgeBhvrUnScaleTime : public Behaviour {
public:
    /// Gathers the animators and particle systems of the object and its descendants, inactive ones included. A second
    /// call gathers them again, beside the first.
    void InitCtrl();
    /// Switches the animators to unscaled time, remembering their modes; particle systems wait for `OnUpdate`.
    void IgnorePauseStart();
    /// Gives the animators back their modes and resumes the particle systems that loop or still play.
    void IgnorePauseEnd();
    /// The switched animators go back to scaled time, or again to unscaled time.
    void OnPlayerPause();
    void OnPlayerReStart();
    /// Steps the particle systems, children included, by `deltaTime` seconds while the unscaled playback is on.
    void OnUpdate(float deltaTime);

    /// Each on every component of `go` and its descendants, inactive ones included.
    static void StartGoUnScaleTime(SceneObject& go);
    static void EndGoUnScaleTime(SceneObject& go);
    static void StartGoPlayerPause(SceneObject& go);
    static void EndGoPlayerPause(SceneObject& go);

private:
    struct AnimatorCtrl {
        Ref<Animator> m_anim;
        AnimatorUpdateMode m_mode = AnimatorUpdateMode::Normal;
        bool m_start = false;
    };
    struct ParticleCtrl {
        Ref<ParticleSystem> m_particle;
    };

    std::vector<AnimatorCtrl> animatorList;
    /// Legacy animations are not driven during the unscaled playback; nothing fills this.
    std::vector<Ref<Animation>> animationList;
    std::vector<ParticleCtrl> particleList;
    bool m_ignoreTimeScale = false;
};
