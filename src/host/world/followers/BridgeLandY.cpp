/*
 * Runs the shared tilt step on the land found at start, with the object itself both moved and
 * leaned and no height offset.
 */
#include "host/world/followers/BridgeLandY.h"

void BridgeLandY::Start() {
    BridgeBhvrBase::Start();
    m_land = NativeLand::Instance();
}

void BridgeLandY::Update() {
    if (!m_land)
        return;
    NativeLand& land = *m_land;
    followers::TiltStep(
        transform(), transform(), {0.0f, m_r, threshold, threshold}, [&](Vector3 at) { return land.GetYOnPos(at); },
        [&](Vector3 at) { return land.GetLandPosOnPos(at); }, m_probe);
    m_pos = m_probe.position;
}
