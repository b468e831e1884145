/*
 * Declares a handler that holds the transitions found in a component tree and plays them by group.
 * GetTotalAnimationInOutLoop creates and fills it; the PlayAnimations wrappers then report whether
 * their group had anything to play and for how long.
 */
#pragma once

#include "core/Collections.h"
#include "engine/toolkit/ListView.h"
#include "engine/toolkit/Transition.h"

/// Finds and plays the entrance, exit and loop transitions of a component tree.
class ComponentAnimHandler : public RefCounted {
public:
    // These names are shared by all handlers and can be changed at run time. A new value affects
    // later collecting and lookups, not transitions already in the lists.
    static inline std::string animInName = "animIn";
    static inline std::string animOutName = "animOut";
    static inline std::string animLoopName = "animLoop";
    static inline std::string animOwnerKey = "isAnimOwner";
    static inline std::string listAniInDelayName = "animInListDelay_";

    // Null until Collect finds a first match, which the wrappers and PlayAnimations treat as
    // nothing to play.
    List<Ref<Toolkit::Transition>> animInList = nullptr;
    List<Ref<Toolkit::Transition>> animOutList = nullptr;
    List<Ref<Toolkit::Transition>> animLoopList = nullptr;
    // The maximum, not the sum, of the lengths in the matching list.
    float animInDuration = 0.0f;
    float animOutDuration = 0.0f;
    float animLoopDuration = 0.0f;

    static Ref<ComponentAnimHandler> GetTotalAnimationInOutLoop(Toolkit::Panel& componentRoot);
    bool PlayAnimationsIn(Out<float> duration);
    bool PlayAnimationsOut(Out<float> duration);
    bool PlayAnimationsLoop(Out<float> duration);
    void PlayAnimations(const List<Ref<Toolkit::Transition>>& transitions, int times, float delay, bool playInvisible,
                        bool animInListDelay);
    static void StopAnimations(const List<Ref<Toolkit::Transition>>& transitions, bool setToComplete = true,
                               bool processCallback = false);
    static void FindTransitions(Toolkit::Panel& componentRoot, const std::string& name,
                                InOut<List<Ref<Toolkit::Transition>>> list, InOut<float> duration);
    float GetListAnimInDelay(Toolkit::ListView& list);
    void OnSubListItemInit(Toolkit::Widget& item);

private:
    void Collect(Toolkit::Panel& component, bool insideList);

    // Weak references, so caching a list's delay does not keep the list alive.
    std::vector<std::pair<Weak<Toolkit::ListView>, float>> listAniDelayMap;
};
