/*
 * Flies one unit along the first path of a collider group, at a progress set by two debug buttons.
 * `Begin` prepares the group before its data goes to the track and the unit.
 */
#include "host/battle/tracks/BezierGPTest.h"

#include "engine/debuggui/DebugGui.h"

void BezierGPTest::Start() {
    Begin();
}

void BezierGPTest::Begin() {
    if (!group || !track || !moveObj)
        return;
    group->InitUnits();
    track->m_bezierCoe = group->m_bezierCoe;
    track->m_ag = group->m_ag;
    track->m_unTrans = group->m_fireTrans;
    track->m_speed = 25.0f;
    track->m_duration = 7.0f;
    if (group->m_units.Count() == 0 || !group->m_units[0])
        return;
    m_unit = moveObj->GetOrAddComponent<ColliderUnit>();
    m_unit->SetGroup(*track, group->m_units[0]->transform());
    m_unit->init_3();
}

void BezierGPTest::Update() {
    if (DebugGui::Button({10.0f, 10.0f, 100.0f, 100.0f}, "init")) {
        progress = 0.0f;
        Begin();
    }
    // Each press adds 0.02, so 50 presses lead from 0 to 1, and nothing stops the value there.
    if (DebugGui::Button({10.0f, 110.0f, 100.0f, 100.0f}, "add"))
        progress += 0.02f;
    if (m_unit)
        m_unit->OnUpdate_3(progress);
}
