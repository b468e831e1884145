/*
 * Keeps an object on the ocean surface in one of two ways, chosen by `onqx`: the shared tilt step,
 * or a direct write of the local position. The static helpers configure or switch the component,
 * and Update runs the same step that OpenOnOcean can trigger at once. The ocean is looked up in
 * Awake and not again, so without one at that time the step does nothing.
 */
#include "host/world/followers/ObjOnOcean.h"

void ObjOnOcean::SetRoleFH(SceneObject& go, float h) {
    const Ref<ObjOnOcean> follower = go.GetOrAddComponent<ObjOnOcean>();
    follower->set_enabled(true);
    follower->m_h = h;
}

void ObjOnOcean::SetRoleRadius(SceneObject& go, float r, bool oqx) {
    const Ref<ObjOnOcean> follower = go.GetOrAddComponent<ObjOnOcean>();
    follower->set_enabled(true);
    follower->m_r = r;
    follower->onqx = oqx;
}

void ObjOnOcean::AddOnOcean(SceneObject& go, bool localUnZero) {
    const Ref<ObjOnOcean> follower = go.GetOrAddComponent<ObjOnOcean>();
    follower->set_enabled(true);
    // The flag is inverted: passing true keeps the local x and z, passing false lets the step
    // overwrite them.
    follower->m_localZero = !localUnZero;
}

void ObjOnOcean::CloseOnOcean(SceneObject& go) {
    if (const Ref<ObjOnOcean> follower = go.GetComponent<ObjOnOcean>())
        follower->set_enabled(false);
}

void ObjOnOcean::OpenOnOcean(SceneObject& go, bool updt) {
    const Ref<ObjOnOcean> follower = go.GetComponent<ObjOnOcean>();
    if (!follower)
        return;
    follower->set_enabled(true);
    if (updt)
        follower->UpdateOnOcean();
}

void ObjOnOcean::UpdateOnOcean() {
    if (!m_cachedTrans)
        m_cachedTrans = &transform();
    if (!m_ocean)
        return;
    NativeOcean& ocean = *m_ocean;
    if (onqx) {
        const followers::TiltSettings settings{m_h, m_r, threshold, thresholdE};
        followers::TiltStep(
            *m_cachedTrans, *m_cachedTrans, settings, [&](Vector3 at) { return ocean.GetSurfaceYOffset(at.x, at.z); },
            [&](Vector3 at) { return ocean.GetPosOnPos(at); }, m_probe);
        m_pos = m_probe.position;
        return;
    }
    const Vector3 position = m_cachedTrans->position();
    // The height is sampled at the world x and z but written as a local one, so the two agree
    // under a parent that is at height 0, unturned and unscaled.
    const float height = ocean.GetSurfaceYOffset(position.x, position.z);
    if (m_localZero) {
        // With the default `upForwd`, a surface at 1.2 and `m_h` of 0.5 give the local position
        // (0, 1.7, 0).
        m_pos = Vector3(0.0f, height, 0.0f) + upForwd * m_h;
    } else {
        m_pos = m_cachedTrans->localPosition();
        m_pos.y = height + m_h;
    }
    m_cachedTrans->set_localPosition(m_pos);
}

void ObjOnOcean::Awake() {
    m_ocean = NativeOcean::Instance();
    m_cachedTrans = &transform();
}

void ObjOnOcean::Update() {
    UpdateOnOcean();
}
