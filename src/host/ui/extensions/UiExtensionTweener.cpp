/*
 * Creates a fill tween, sets tweener callbacks, and answers whether something on screen is being
 * animated. The activity check walks the running tweeners and sorts them by the type of their
 * target, down to a widget whose visibility decides. Scroll panes are reported separately, through
 * a flag that is cleared when read.
 */
#include "host/ui/extensions/UiExtension.h"

#include "core/Log.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/ScrollPane.h"
#include "engine/toolkit/Stage.h"
#include "engine/tween/Tweens.h"

using namespace Toolkit;

// The start value is applied right away, so the picture does not show its old fill until the first
// step. The step function holds the picture weakly and does nothing once it is gone.
Ref<Tweener> UiExtension::TweenFillAmount(Picture& picture, float start, float end, float duration, EaseType ease,
                                          const Action& callback) {
    picture.set_fillAmount(start);
    const Ref<Tweener> tweener = Toolkit::Tweens::To(start, end, duration);
    const Weak<Picture> owner(&picture);
    tweener->apply = [owner](Tweener& running) {
        if (const Ref<Picture> target = owner.Lock())
            target->set_fillAmount(running.value.x);
    };
    tweener->SetEase(ease).SetTarget(Variant(Ref<Widget>(&picture))).OnComplete(callback);
    return tweener;
}

void UiExtension::OnStart1(Tweener& gTweener, const Delegate<void(Tweener&)>& callback) {
    gTweener.onStartWithTweener = callback;
}

void UiExtension::OnUpdate1(Tweener& gTweener, const Delegate<void(Tweener&)>& callback) {
    gTweener.onUpdateWithTweener = callback;
}

void UiExtension::OnComplete1(Tweener& gTweener, const Delegate<void(Tweener&)>& callback) {
    gTweener.onCompleteWithTweener = callback;
}

void UiExtension::ClearCallback(Tweener& gTweener) {
    gTweener.ClearCallbacks();
}

// One stateless delegate serves all tweeners, since it finds the widget through the tweener it is
// given. It takes the same slot as OnUpdate1, so whichever is set last replaces the other.
void UiExtension::OnUpdateInvalidBatchingState(Tweener& gTweener) {
    static const Delegate<void(Tweener&)> kRebatch = [](Tweener& tweener) {
        if (auto* widget = dynamic_cast<Widget*>(tweener.target.object()); widget && widget->IsAlive())
            widget->InvalidateBatching();
    };
    gTweener.onUpdateWithTweener = kRebatch;
}

// A widget faded to an alpha of 0.01 or less counts as inactive, even if its visible flag is set.
bool UiExtension::IsActiveTweenTarget(const Ref<Widget>& gObject) {
    return gObject && gObject->alpha() > 0.01f && gObject->visible() && gObject->visibleInHierarchy() &&
           gObject->onStage();
}

// Only items that move, resize, scale or change the pivot count; a transition item of another kind
// is ignored even on a visible widget.
bool UiExtension::IsTweenValidTransition(const Ref<TransitionItem>& item) {
    if (!item)
        return false;
    switch (item->kind) {
    case TransitionItemKind::Move:
    case TransitionItemKind::Size:
    case TransitionItemKind::Scale:
    case TransitionItemKind::Pivot:
        return IsActiveTweenTarget(item->target());
    default:
        return false;
    }
}

// Stops at the first active target. A target of none of the four types, null included, is logged
// and passed over, so the remaining tweeners are still checked.
bool UiExtension::ContainsActiveTweener() {
    for (const Ref<Tweener>& tweener : Toolkit::Tweens::GetRunning()) {
        RefCounted* target = tweener->target.object();
        if (auto* widget = dynamic_cast<Widget*>(target)) {
            if (IsActiveTweenTarget(Ref<Widget>(widget)))
                return true;
        } else if (auto* transition = dynamic_cast<Transition*>(target)) {
            for (const Ref<TransitionItem>& item : transition->items())
                if (IsTweenValidTransition(item))
                    return true;
        } else if (auto* item = dynamic_cast<TransitionItem*>(target)) {
            if (IsTweenValidTransition(Ref<TransitionItem>(item)))
                return true;
        } else if (auto* gear = dynamic_cast<Gear*>(target)) {
            if (IsActiveTweenTarget(gear->owner()))
                return true;
        } else {
            logging::Warning("CHECK TWEEN NULL TARGET,联系客户端程序做兼容");
        }
    }
    return false;
}

// Reading resets the flag: of two calls in a row, the second gives false unless a scroll pane has
// set it in between.
bool UiExtension::ContainsActiveScrollPaneTweenerUpdate() {
    return std::exchange(ScrollPane::animationRan, false);
}

// The tweeners themselves are not stopped here; only their callbacks are cleared.
void UiExtension::ClearAllTweenerCallbacks() {
    for (const Ref<Tweener>& tweener : Toolkit::Tweens::GetRunning())
        tweener->ClearCallbacks();
}
