/*
 * Keeps same-named controllers in a panel's subtree in step with the root's, and starts or
 * restarts transitions. Both binding methods go through one helper, which copies the root's state
 * once and again on each change of the root's controller. The flow is one way: a follower that
 * changes by itself does not affect the root.
 */
#include "host/ui/extensions/UiExtension.h"

#include "engine/toolkit/Controller.h"
#include "host/ui/extensions/internal/WidgetTree.h"

using namespace Toolkit;

namespace {

// Followers are gathered once, here, so a panel added below the root later is not bound. Without a
// controller of that name on the root, nothing happens.
void BindControllers(Panel& root, const std::string& controllerName, bool byPage) {
    const Ref<Controller> source = root.GetController(controllerName);
    if (!source)
        return;
    std::vector<Weak<Controller>> followers;
    widgettree::ForEachBelow(root, [&](Widget& widget) {
        if (auto* panel = dynamic_cast<Panel*>(&widget))
            if (const Ref<Controller> follower = panel->GetController(controllerName))
                followers.emplace_back(follower);
    });
    // The copy action is stored in the source's own event, so a strong reference to the source
    // would form a cycle that keeps it alive.
    const Weak<Controller> weakSource(source);
    const auto copy = [weakSource, followers, byPage] {
        const Ref<Controller> from = weakSource.Lock();
        if (!from)
            return;
        for (const Weak<Controller>& each : followers)
            if (const Ref<Controller> follower = each.Lock()) {
                // An index is copied only if the follower has that page: index 3 leaves a follower
                // of three pages (0 to 2) as it is. The page mode makes no such check.
                if (byPage)
                    follower->set_selectedPage(from->selectedPage());
                else if (from->selectedIndex() < follower->pageCount())
                    follower->set_selectedIndex(from->selectedIndex());
            }
    };
    // Runs once before subscribing, so followers match at once and not only after the next change.
    copy();
    source->onChanged().AddAction(copy);
}

} // namespace

void UiExtension::BindChildrenController(Panel& root, const std::string& controllerName) {
    BindControllers(root, controllerName, false);
}

void UiExtension::BindChildrenControllerPage(Panel& root, const std::string& controllerName) {
    BindControllers(root, controllerName, true);
}

void UiExtension::Replay(Transition& transition, int times, float delay, const Action& onComplete) {
    transition.Stop(false, false);
    transition.Play(times, delay, onComplete);
}

void UiExtension::Replay(Transition& transition, const Action& onComplete) {
    transition.Stop(false, false);
    transition.Play(1, 0.0f, onComplete);
}

void UiExtension::Replay(Transition& transition, int times, float delay, float startTime, float endTime,
                         const Action& onComplete) {
    transition.Stop(false, false);
    transition.Play(times, delay, startTime, endTime, onComplete);
}

// Walks a copy of the list, so a change to the component's transitions during Play cannot upset
// the loop. A null list is skipped.
void UiExtension::PlayAllTransitions(Panel& component, int playTimes, float delay) {
    if (const List<Ref<Transition>> transitions = component.transitions())
        for (const Ref<Transition>& transition : std::vector(transitions.items()))
            transition->Play(playTimes, delay);
}

// Returns null for an unknown name, and onComplete is then not called.
Ref<Transition> UiExtension::PlayTransition(Panel& component, const std::string& transName, int playTimes, float delay,
                                            const Action& onComplete) {
    const Ref<Transition> transition = component.GetTransition(transName);
    if (transition)
        transition->Play(playTimes, delay, onComplete);
    return transition;
}
