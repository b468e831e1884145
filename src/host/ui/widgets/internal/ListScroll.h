#pragma once

#include <utility>

#include "engine/toolkit/ListView.h"
#include "engine/toolkit/ScrollPane.h"

/// What the list effects share: the view along the list's axis, and following its scrolling.
namespace listscroll {

/// Where the list's view begins along its axis, and how long it is.
inline std::pair<float, float> ViewOf(Toolkit::ListView& list, bool horizontal, bool realPosition) {
    const Ref<Toolkit::ScrollPane> pane = list.scrollPane();
    float start = 0.0f;
    if (realPosition || !pane)
        start = -(horizontal ? list.contentPosition().x : list.contentPosition().y);
    else
        start = horizontal ? pane->posX() : pane->posY();
    return {start, horizontal ? list.viewWidth() : list.viewHeight()};
}

template <class Effect>
void Hook(Effect& effect, bool& hooked) {
    if (!effect.gList || hooked)
        return;
    const Ref<Toolkit::ScrollPane> pane = effect.gList->scrollPane();
    if (!pane)
        return;
    hooked = true;
    pane->onScroll().AddAction({&effect, &Effect::OnUpdate});
    effect.OnUpdate();
}

template <class Effect>
void Unhook(Effect& effect, bool& hooked) {
    if (!hooked || !effect.gList)
        return;
    hooked = false;
    if (const Ref<Toolkit::ScrollPane> pane = effect.gList->scrollPane())
        pane->onScroll().RemoveAction({&effect, &Effect::OnUpdate});
}

} // namespace listscroll
