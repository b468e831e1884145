/*
 * Reports a monster event's authored code, and marks drops and skills as needing a load.
 */
#include "host/cinematics/MonsterEvents.h"

int MonsterEvt::GetEvtType() const {
    return static_cast<int>(m_type);
}

bool MstDropEvt::NeedLoad() const {
    return true;
}

bool MstSkillEvt::NeedLoad() const {
    return true;
}
