/*
 * Places objects on the land by handing its height and surface queries to the shared tilt step.
 * ObjOnLand moves and leans one transform and is set up through static helpers that scripts can
 * call on an object. AnchorToLand splits the work between a child, which is moved, and a
 * grandchild, which is leaned. The cloud variant keeps the same entry points with empty bodies.
 */
#include "host/world/followers/ObjOnLand.h"

#include "engine/scene/Time.h"

namespace {

void TiltOnLand(NativeLand& land, Transform& moved, Transform& tilted, const followers::TiltSettings& settings,
                followers::TiltProbe& probe) {
    followers::TiltStep(
        moved, tilted, settings, [&](Vector3 at) { return land.GetYOnPos(at); },
        [&](Vector3 at) { return land.GetLandPosOnPos(at); }, probe);
}

} // namespace

void ObjOnLand::SetRoleFH(SceneObject& go, float h) {
    const Ref<ObjOnLand> follower = go.GetOrAddComponent<ObjOnLand>();
    follower->set_enabled(true);
    follower->m_h = h;
}

void ObjOnLand::SetRoleRadius(SceneObject& go, float r) {
    const Ref<ObjOnLand> follower = go.GetOrAddComponent<ObjOnLand>();
    follower->set_enabled(true);
    follower->m_r = r;
}

void ObjOnLand::AddOnOcean(SceneObject& go, bool localUnZero) {
    const Ref<ObjOnLand> follower = go.GetOrAddComponent<ObjOnLand>();
    follower->set_enabled(true);
    follower->m_localZero = !localUnZero;
}

void ObjOnLand::CloseOnOcean(SceneObject& go) {
    if (const Ref<ObjOnLand> follower = go.GetComponent<ObjOnLand>())
        follower->set_enabled(false);
}

void ObjOnLand::OpenOnOcean(SceneObject& go, bool updt) {
    const Ref<ObjOnLand> follower = go.GetComponent<ObjOnLand>();
    if (!follower)
        return;
    follower->set_enabled(true);
    if (updt)
        follower->UpdateOnLand();
}

void ObjOnLand::SetItemActive(bool atv) {
    if (const Ref<NativeLand> land = NativeLand::Instance())
        land->SetItemActive(atv);
}

void ObjOnLand::UpdateOnLand() {
    // The call that looks the land up ends there, so the first step comes one call later, also
    // when OpenOnOcean asks for a step at once.
    if (!m_land) {
        m_land = NativeLand::Instance();
        return;
    }
    // OpenOnOcean can also lead here, so the transform is filled on demand instead of relying on
    // Awake.
    if (!m_cachedTrans)
        m_cachedTrans = &transform();
    if (Time::timeScale() == 0.0f)
        return;
    // A height gap of 0.5 m gives a height share of 0.5 / 1 and a tilt share of 0.5 / 5: the
    // object moves 0.25 m and takes a tenth of the missing lean.
    TiltOnLand(*m_land, *m_cachedTrans, *m_cachedTrans, {m_h, m_r, threshold, thresholdE}, m_probe);
    m_pos = m_probe.position;
}

void ObjOnLand::Awake() {
    m_land = NativeLand::Instance();
    m_cachedTrans = &transform();
}

void ObjOnLand::Update() {
    UpdateOnLand();
}

void ObjOnCloud::AddOnOcean(SceneObject& /*go*/, bool /*localUnZero*/) {}

void ObjOnCloud::CloseOnOcean(SceneObject& /*go*/) {}

void ObjOnCloud::OpenOnOcean(SceneObject& /*go*/, bool /*updt*/) {}

// Children added later are not picked up, because Update tests these two references but does not
// look them up again.
void AnchorToLand::Awake() {
    if (transform().childCount() == 0)
        return;
    m_child = &transform().GetChild(0);
    if (m_child->childCount() > 0)
        m_childChild = &m_child->GetChild(0);
}

void AnchorToLand::Start() {
    m_land = NativeLand::Instance();
}

void AnchorToLand::Update() {
    // Without its two levels of children or a land it has nothing to move.
    if (!m_child || !m_childChild || !m_land)
        return;
    TiltOnLand(*m_land, *m_child, *m_childChild, {0.0f, m_r, threshold, threshold}, m_probe);
    m_pos = m_probe.position;
}
