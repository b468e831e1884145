/*
 * Walks a component tree, sorts its transitions by name into entrance, exit and loop lists, and
 * plays or stops them. Collect fills the lists and the longest duration of each, and also hooks
 * the item pools of lists so that items initialised later are collected too. The three
 * PlayAnimations wrappers check their list and hand it to PlayAnimations, which staggers items
 * inside a list. FindTransitions makes a similar walk for one name, but leaves the handler, the
 * pools and the autoplay settings alone.
 */
#include "host/ui/widgets/ComponentAnimHandler.h"

#include "engine/toolkit/Root.h"
#include "lua/LuaReference.h"

using namespace Toolkit;

namespace {

// Ignores case, so "AnimIn" matches "animIn". The casts to unsigned char are needed because
// tolower is undefined for most negative values, which a plain char can hold.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

/// A child whose script table says that it plays its own animations.
bool OwnsItsAnimations(const Panel& panel) {
    // A panel without a script table fails the cast and counts as not owning its animations, so
    // the walk goes into it.
    const Ref<LuaTable> table = Cast<LuaTable>(Ref<RefCounted>(panel.peerTable.object()));
    return table && table->Get(Variant(ComponentAnimHandler::animOwnerKey), valueTypeOf<bool>).ToBool();
}

// Adds to whatever the caller passed: the list is created only if null, at the first match, and
// duration is raised but never lowered. Found lengths of 0.3 and 0.5 turn a duration of 0 into
// 0.5. Subtrees that own their animations are skipped whole.
void Gather(Panel& component, const std::string& name, List<Ref<Transition>>& list, float& duration) {
    if (const List<Ref<Transition>> transitions = component.transitions())
        for (const Ref<Transition>& transition : transitions.items())
            if (SameName(transition->name, name)) {
                if (!list)
                    list = List<Ref<Transition>>();
                list.Add(transition);
                duration = Mathf::Max(duration, transition->totalDuration());
            }
    for (const Ref<Widget>& child : std::vector(component.childList()))
        if (auto* panel = dynamic_cast<Panel*>(child.get()); panel && !OwnsItsAnimations(*panel))
            Gather(*panel, name, list, duration);
}

} // namespace

Ref<ComponentAnimHandler> ComponentAnimHandler::GetTotalAnimationInOutLoop(Panel& componentRoot) {
    const Ref<ComponentAnimHandler> handler = New<ComponentAnimHandler>();
    const Ref<Panel> parent = componentRoot.parent();
    // The root may itself be a list item, so its parent decides the flag. The ownership test is
    // not applied to the root, only to panels beneath it.
    handler->Collect(componentRoot, static_cast<bool>(Cast<ListView>(parent)));
    return handler;
}

void ComponentAnimHandler::Collect(Panel& component, bool insideList) {
    auto* list = dynamic_cast<ListView*>(&component);
    if (list) {
        const Delegate<void(Widget&)> init(this, &ComponentAnimHandler::OnSubListItemInit);
        // Removing the delegate before adding it leaves a single hook when the same list is
        // collected again.
        list->itemPool().initCallback -= init;
        list->itemPool().initCallback += init;
    }
    if (const List<Ref<Transition>> transitions = component.transitions())
        for (const Ref<Transition>& transition : transitions.items()) {
            const auto add = [&](List<Ref<Transition>>& into, float& duration) {
                if (!into)
                    into = List<Ref<Transition>>();
                into.Add(transition);
                duration = Mathf::Max(duration, transition->totalDuration());
            };
            // The first matching name wins, so a transition lands in one list at most.
            if (SameName(transition->name, animInName)) {
                // Inside a list the entrance must not start by itself, as PlayAnimations starts it
                // with a stagger. The autoplay delay is passed back unchanged because that stagger
                // is computed from it.
                add(animInList, animInDuration);
                if (insideList && transition->autoPlay)
                    transition->SetAutoPlay(false, transition->autoPlayTimes, transition->autoPlayDelay);
            } else if (SameName(transition->name, animOutName)) {
                add(animOutList, animOutDuration);
            } else if (SameName(transition->name, animLoopName)) {
                add(animLoopList, animLoopDuration);
            }
        }
    // The flag covers only the direct children of a list; a panel nested deeper in an item gets
    // false again.
    for (const Ref<Widget>& child : std::vector(component.childList()))
        if (auto* panel = dynamic_cast<Panel*>(child.get()); panel && !OwnsItsAnimations(*panel))
            Collect(*panel, list != nullptr);
}

void ComponentAnimHandler::OnSubListItemInit(Widget& item) {
    if (auto* panel = dynamic_cast<Panel*>(&item))
        Collect(*panel, true);
}

// Returns false with a duration of 0 when there is nothing to play. Otherwise the duration is the
// longest collected one, without the extra waits that PlayAnimations adds for list items.
bool ComponentAnimHandler::PlayAnimationsIn(Out<float> duration) {
    duration = 0.0f;
    if (!animInList || animInDuration <= 0)
        return false;
    duration = animInDuration;
    PlayAnimations(animInList, 1, 0.0f, false, true);
    return true;
}

bool ComponentAnimHandler::PlayAnimationsOut(Out<float> duration) {
    duration = 0.0f;
    if (!animOutList || animOutDuration <= 0)
        return false;
    duration = animOutDuration;
    PlayAnimations(animOutList, 1, 0.0f, false, false);
    return true;
}

bool ComponentAnimHandler::PlayAnimationsLoop(Out<float> duration) {
    duration = 0.0f;
    if (!animLoopList || animLoopDuration <= 0)
        return false;
    duration = animLoopDuration;
    // The loop passes -1 as the play count where the entrance and exit pass 1.
    PlayAnimations(animLoopList, -1, 0.0f, false, false);
    return true;
}

void ComponentAnimHandler::PlayAnimations(const List<Ref<Transition>>& transitions, int times, float delay,
                                          bool playInvisible, bool animInListDelay) {
    if (!transitions)
        return;
    // Loops over a copy, so a change to the list during playback does not disturb the iteration.
    for (const Ref<Transition>& transition : std::vector(transitions.items())) {
        const Ref<Panel> owner = transition->owner();
        if (!owner)
            continue;
        const Ref<ListView> list = Cast<ListView>(owner->parent());
        // Unless playInvisible is set, hidden owners are skipped, and so are list items that are
        // not on stage.
        if (!playInvisible && (!owner->visibleInHierarchy() || (list && !owner->onStage())))
            continue;
        const int childIndex = list ? list->GetChildIndex(*owner) : -1;
        // For a list item, autoPlayDelay serves as the step between neighbours. With a step of
        // 0.05, item index 3, a list delay of 0.2 and no other delay, the wait is 0.2 + 0.05 * 3 =
        // 0.35. The item index is used rather than the child index, and Max keeps the factor from
        // going negative.
        if (list && transition->autoPlayDelay > 0 && childIndex >= 0) {
            const int k = Mathf::Max(0, list->ChildIndexToItemIndex(childIndex));
            const float extra = animInListDelay ? GetListAnimInDelay(*list) : 0.0f;
            // Started without delay and stopped without completing or running callbacks, before
            // the delayed start. The plain path below does the same when it has a delay.
            transition->Play(1, 0.0f);
            transition->Stop(false, false);
            transition->Play(times, extra + delay + transition->autoPlayDelay * static_cast<float>(k));
            continue;
        }
        if (delay > 0) {
            transition->Play(1, 0.0f);
            transition->Stop(false, false);
        }
        transition->Play(times, delay);
    }
}

void ComponentAnimHandler::StopAnimations(const List<Ref<Transition>>& transitions, bool setToComplete,
                                          bool processCallback) {
    if (transitions)
        for (const Ref<Transition>& transition : std::vector(transitions.items()))
            transition->Stop(setToComplete, processCallback);
}

void ComponentAnimHandler::FindTransitions(Panel& componentRoot, const std::string& name,
                                           InOut<List<Ref<Transition>>> list, InOut<float> duration) {
    Gather(componentRoot, name, list, duration);
}

float ComponentAnimHandler::GetListAnimInDelay(ListView& list) {
    // Comparing through the weak reference means that an entry for a destroyed list cannot match a
    // new list at the same address.
    for (const auto& [cached, delay] : listAniDelayMap)
        if (cached.Lock().get() == &list)
            return delay;
    float delay = 0.0f;
    if (const Ref<Panel> parent = list.parent())
        if (const Ref<Transition> marker = parent->GetTransition(listAniInDelayName + list.name());
            marker && marker->autoPlayDelay > 0)
            delay = marker->autoPlayDelay;
    // Zero is stored too, so the parent is searched once per list and later changes to the marker
    // go unnoticed by this handler.
    listAniDelayMap.emplace_back(&list, delay);
    return delay;
}
