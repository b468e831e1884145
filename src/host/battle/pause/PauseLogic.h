#pragma once

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"

/// An object's part in the battle's pauses: its particle systems that run in unscaled time stand still during a
/// player pause. Each pause operation answers true when what the component serves is gone, so that the coordinator
/// drops it.
class PauseLogic : public Behaviour {
public:
    bool m_isInit = false;
    /// The name of the object it serves, for diagnostics.
    std::string gameObjName;

    /// Once until `OnRelease`: lists the particle systems of the object and its descendants, inactive ones included,
    /// that run in unscaled time. The list is not emptied first.
    void OnInit();
    virtual bool OnPlayerPause();
    virtual bool OnPlayerPauseEnd();
    virtual bool OnPause();
    virtual bool OnPauseEnd();
    /// Puts the particle systems back in unscaled time.
    virtual void OnRelease();

protected:
    void OnDestroy() override;

private:
    /// Its pause operations run in the coordinator's own loops while no script patches them.
    friend class PauseManager;

    bool SetUnscaled(bool unscaled);

    std::vector<Ref<ParticleSystem>> particleList;
    /// Counts the additions to any component's `particleList`.
    static inline uint64_t s_listsGrown = 0;
};

/// An animator's part in the battle's pauses: it runs in unscaled time exactly while the logic pause is on and the
/// player pause is off.
class PauseAnimator : public PauseLogic {
public:
    Ref<Animator> m_anim;
    /// The logic pause is applied to it.
    bool m_isPauseRun = false;
    /// The player pause is applied to it.
    bool m_isPlayerPause = false;

    void OnAnimInit(const Ref<Animator>& anim);
    bool OnPlayerPause() override;
    bool OnPlayerPauseEnd() override;
    bool OnPause() override;
    bool OnPauseEnd() override;
    /// Back to scaled time. The two flags keep their values.
    void OnRelease() override;

private:
    /// False when the animator is gone.
    bool SetMode(AnimatorUpdateMode mode);
};
