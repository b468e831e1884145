/*
 * Several small behaviours that sample the ocean's height at a world x and z and apply it to an
 * object, its children or its pitch. NaiveBuoyancy asks for the current ocean at each update,
 * while the others keep the one found in Start and stay idle if there was none.
 */
#include "host/world/followers/OceanAnchors.h"

Vector3 NaiveBuoyancy::Offset() const {
    return _offset;
}

void NaiveBuoyancy::Update() {
    const Ref<NativeOcean> ocean = NativeOcean::Instance();
    if (!ocean)
        return;
    const Vector3 position = transform().position();
    // The object goes to world height 0 first, because the children get the surface height as a
    // local offset and its own height would otherwise be added to it.
    transform().set_position({position.x, 0.0f, position.z});
    _offset = Vector3(0.0f, ocean->GetSurfaceYOffset(position.x, position.z), 0.0f);
    for (int index = 0; index < transform().childCount(); ++index)
        transform().GetChild(index).set_localPosition(_offset);
}

void AnchorToOcean::Start() {
    m_offset = Vector3(0.0f, -0.2f, 0.0f);
    m_ocean = NativeOcean::Instance();
}

void AnchorToOcean::Update() {
    // The child is looked up until one exists; the frame that finds it does not move it yet.
    if (!m_child) {
        if (transform().childCount() > 0)
            m_child = &transform().GetChild(0);
        return;
    }
    if (!m_ocean)
        return;
    m_pos = transform().position();
    m_child->set_localPosition(m_offset + Vector3(0.0f, m_ocean->GetSurfaceYOffset(m_pos.x, m_pos.z), 0.0f));
}

void CameraAnchor::Start() {
    m_child = transform().Find("anchor");
    m_ocean = NativeOcean::Instance();
}

void CameraAnchor::Update() {
    if (!m_child || !m_ocean)
        return;
    m_pos = m_child->position();
    y = m_ocean->GetSurfaceYOffset(m_pos.x, m_pos.z) + m_minHeight;
    // An anchor that is high enough leaves the angle as it is, so earlier corrections are not
    // turned back here.
    if (m_pos.y >= y)
        return;
    const Vector3 own = transform().position();
    // The turn is the angle, seen from the object, between the anchor and the point at the limit
    // height above or below it: 10 m out and level with the object, a shortfall of 1 m gives about
    // 5.7 degrees.
    const float angle = Vector3::Angle(Vector3(m_pos.x, y, m_pos.z) - own, m_pos - own);
    transform().set_localEulerAngles(transform().localEulerAngles() + addV3 * angle);
}

void BridgeOceanAnchor::Start() {
    BridgeBhvrBase::Start();
    m_ocean = NativeOcean::Instance();
}

void BridgeOceanAnchor::Update() {
    if (!m_ocean)
        return;
    m_pos = transform().position();
    transform().set_localPosition({0.0f, m_ocean->GetSurfaceYOffset(m_pos.x, m_pos.z), 0.0f});
}

void BridgeOceanY::Start() {
    BridgeBhvrBase::Start();
    m_ocean = NativeOcean::Instance();
}

void BridgeOceanY::Update() {
    if (!m_ocean)
        return;
    m_pos = transform().position();
    transform().set_position({m_pos.x, m_ocean->GetSurfaceYOffset(m_pos.x, m_pos.z), m_pos.z});
}
