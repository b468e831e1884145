/*
 * Fixes path events to control points: it reads the share at which a point lies and numbers the
 * events held there.
 */
#include "host/cinematics/PathEventPoint.h"

float PathEventPoint::EvetPer() const {
    return point ? point->percentage() : 0.0f;
}

void PathEventPoint::InitEventIdx() {
    constexpr int kEventsAPoint = 100;
    const int first = number::WrappingMultiply(index(), kEventsAPoint);
    for (const Ref<CamPathEvt>& event : evtList) {
        if (event)
            event->SetEvtIdx(first);
    }
}
