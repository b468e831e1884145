/*
 * Numbers an event within its path and supplies the defaults for events that don't override them:
 * code 0 and nothing to load.
 */
#include "host/cinematics/CamPathEvt.h"

int CamPathEvt::GetEvtType() const {
    return 0;
}

bool CamPathEvt::NeedLoad() const {
    return false;
}

void CamPathEvt::SetEvtIdx(int ix) {
    // With `ix` 200 and `m_idx` 3 this gives 203; a sum past the int range wraps around.
    m_evtIdx = number::WrappingAdd(ix, m_idx);
}
