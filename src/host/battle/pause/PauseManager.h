#pragma once

#include <deque>
#include <map>

#include "host/battle/pause/JumpDict.h"
#include "host/battle/pause/PauseLogic.h"
#include "host/scripthost/singleton/Singleton.h"

/// The battle's two pauses. The logic pause lets the registered animators run on in unscaled time while the scripts
/// hold the battle still; the player pause freezes them, the registered unscaled particle systems and the
/// environment clock. It never changes the engine's time scale. It also holds the keyed jump groups.
class PauseManager : public Singleton<PauseManager> {
public:
    /// Registers the object's `PauseLogic`, added when missing, and applies a player pause in force.
    void AddPauseObj(const Ref<SceneObject>& go);
    /// Registers the animator's `PauseAnimator`, added when missing, with the pauses in force.
    void AddPauseAnim(const Ref<Animator>& animator);
    /// Releases the component at once and drops it at the next refresh.
    void RemovePauseObj(const Ref<SceneObject>& go);
    void RemovePauseAnim(const Ref<Animator>& animator);
    /// Drops it at the next refresh, without releasing it.
    void RemovePauseLogic(const Ref<PauseLogic>& pauseLogic);
    /// Whether a particle system of the object or its descendants, inactive ones included, runs in unscaled time.
    static bool CheckPauseObj(SceneObject& go);

    void OnPause();
    void OnPauseEnd();
    void OnPlayerPause();
    void OnPlayerPauseEnd();
    /// Applies the queued registrations, then the queued removals.
    void Refresh();
    /// Forgets every registration without releasing it, ends both pauses and restarts the environment clock. The
    /// jump groups stay.
    void Release();

    void AddJumpObj(int key, const Ref<SceneObject>& go);
    void RemoveJumpObj(int key, const Ref<SceneObject>& go);
    /// Drops every group of every key without ending their objects; `go` is not used.
    void ClearJumpObj(const Ref<SceneObject>& go);
    void OnUpdate(int key, float deltaTime);
    /// Every jump skips the same time, whatever `dura` says.
    void OnJump(int key, float dura);

    /// Lets go of everything when the program ends.
    void Forget();

private:
    /// The four switches, each named after the operation that it runs on every entry.
    enum class Pass : uint8_t { Pause, PauseEnd, PlayerPause, PlayerPauseEnd };

    NO_PATCH("the body of the four switches, which scripts patch as themselves") void Switch(Pass pass);
    /// The pass entry by entry in list order, through the operation wherever a script patches it.
    NO_PATCH("a step of the four switches, which scripts patch as themselves") void SwitchEach(Pass pass);
    /// The pass with the built-in operations, a loop for each class: only while no script patches them.
    template <Pass P>
    NATIVE_ONLY void SwitchBuiltin();
    /// Whether a script patches the pass's operation of the class, or what that operation calls.
    NO_PATCH("tells whether a script patched an operation, so that a switch can take its native path")
    static bool PatchesAnimators(Pass pass);
    NO_PATCH("tells whether a script patched an operation, so that a switch can take its native path")
    static bool PatchesLogics(Pass pass);
    /// The built-in operation of the pass on a live entry; true when the entry is to be dropped.
    NATIVE_ONLY static bool Builtin(PauseAnimator& entry, Animator* animator, Pass pass);
    NO_PATCH("the built-in body of operations that scripts patch as themselves")
    static bool Builtin(PauseLogic& entry, Pass pass);
    /// Sorts `m_list` by class again when it has changed.
    NO_PATCH("keeps the class lists, whose pointers the switches trust, in step with the list") void SortByClass();
    Ref<JumpDict> Group(int key) const;

    std::vector<Ref<PauseLogic>> m_list;
    // The entries of `m_list` by class, each in list order and kept by the list: the animator components with the
    // animator that each held at the last pass, and the plain ones. `m_others` counts those of other classes;
    // `m_sorted` is false once the list has changed. `m_systems` holds each plain component's particle systems as
    // its list held them when `m_listsGrown` was taken, so that a pass reaches the fields that it sets directly.
    std::vector<std::pair<PauseAnimator*, Animator*>> m_animators;
    std::vector<PauseLogic*> m_logics;
    std::vector<std::pair<PauseLogic*, ParticleSystem*>> m_systems;
    uint64_t m_listsGrown = 0;
    size_t m_others = 0;
    bool m_sorted = false;
    std::deque<Ref<PauseLogic>> m_addQueue;
    std::deque<Ref<PauseLogic>> m_removeQueue;
    std::map<int, Ref<JumpDict>> m_jump;
    bool m_isPause = false;
    bool m_isPlayerPause = false;
};
