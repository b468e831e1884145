/*
 * Reports the authored code of a main-line event, and marks the events that spawn, drop or cast
 * something as needing a load; the remaining classes inherit false.
 */
#include "host/cinematics/MainLineEvents.h"

int CamMainLineEvt::GetEvtType() const {
    return static_cast<int>(m_type);
}

bool ColliderBornEvt::NeedLoad() const {
    return true;
}

bool EnvoDropEvt::NeedLoad() const {
    return true;
}

bool EnvoSkillEvt::NeedLoad() const {
    return true;
}

bool MainSkillEvt::NeedLoad() const {
    return true;
}

bool MonsterBornEvt::NeedLoad() const {
    return true;
}

bool MstBornStayEvt::NeedLoad() const {
    return true;
}
