#include "host/battle/tracks/TrackPaths.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "host/battle/tracks/TrackManager.h"
#include "host/battle/tracks/internal/TrackStep.h"
#include "host/world/ocean/NativeOcean.h"

namespace {} // namespace

void TrackFlying::DoActive(float dura) {
    const TrackData& record = tracks::Record(m_data);
    m_time = 0.0f;
    m_duration = dura;
    transform().set_position(m_startPos);
    m_tanTimes = static_cast<int>(record.m_speedType);
    if (transform().childCount() == 0)
        throw StateError("an air-raid ball needs a child to roll");
    m_rotTrans = &transform().GetChild(0);
    m_rotSpeed = static_cast<float>(Random::Range(4, 8));
    m_rotCgSpeed = static_cast<float>(Random::Range(3, 5));
    const bool reversed = record.m_angleRange != 0 ? record.m_angleRange < 0 : Random::Range(-100, 100) > 0;
    if (reversed) {
        m_rotSpeed = -m_rotSpeed;
        m_rotCgSpeed = -m_rotCgSpeed;
    }
    if (!m_endTrans || !m_startTrans)
        throw NullError("an air raid needs its start and its target");
    const Vector3 target = m_endTrans->position();
    const Vector3 far = target + (target - m_startTrans->position()) * (record.m_postCoe + 1.0f);
    const Ref<SceneObject> farPoint = New<SceneObject>("fl");
    farPoint->transform().set_position(far);
    farPoint->transform().SetParent(m_endTrans, true);
    m_endTrans = &farPoint->transform();
    m_RotCoe = static_cast<float>(record.m_angleRange);
    m_dir = far - m_startPos;
    m_high = m_dir.magnitude();
    UPDir = RotateRound(Vector3::up, Vector3::zero, m_dir, m_RotCoe).normalized();
    m_lastHigh = 0.0f;
    m_y = 0.0f;
    TrailRenderClear();
}

bool TrackFlying::OnUpdate(float dt) {
    if (!m_endTrans)
        return true;
    const TrackData& record = tracks::Record(m_data);
    m_time += dt;
    const float s = GetRunScale(m_time / m_duration);
    m_dir = m_endTrans->position() - m_startPos;
    m_lastHigh = m_y;
    m_y = m_high * std::sin(std::pow(s, record.m_capCoe) * Mathf::PI);
    const Vector3 p = m_startPos + m_dir * s + UPDir * m_y;
    const Vector3 position = transform().position();
    if (CanMoveTo(p) && p != position) {
        if ((p - position).magnitude() > 0.1f)
            LookAlong(p - position);
        transform().set_position(p);
    }
    if (m_rotTrans) {
        m_rotSpeed -= m_rotCgSpeed * dt;
        m_rotTrans->Rotate(m_rotAxis, m_rotSpeed * s, Space::Self);
    }
    return m_y < m_lastHigh;
}

void TrackFlying::OnEnd() {
    m_bombTime = 0.0f;
}

void TrackFlying::OnRelease() {
    m_lastHigh = 0.0f;
    m_y = 0.0f;
    if (m_endTrans)
        Object::Destroy(&m_endTrans->gameObject());
    if (m_startTrans)
        Object::Destroy(&m_startTrans->gameObject());
}

void TrackDiving::ChangeLayer(int /*layer*/) {}

void TrackDiving::DoActive(float dura) {
    if (!NativeOcean::Instance()) {
        (m_manager ? *m_manager : TrackManager::Ins()).Dequeue(this);
        return;
    }
    TrackObject::DoActive(dura);
}

bool TrackDiving::OnUpdate(float dt) {
    m_time += dt;
    if (m_time < m_duration) {
        if (!m_endTrans)
            return true;
        m_dir = m_endTrans->position() - m_startPos;
        const Vector3 p = m_startPos + m_dir * GetRunScale(m_time / m_duration);
        const Ref<NativeOcean> ocean = NativeOcean::Instance();
        const Vector3 q(p.x, ocean ? ocean->GetSurfaceYOffset(p.x, p.z) : 0.0f, p.z);
        const Vector3 position = transform().position();
        if (CanMoveTo(q) && q != position) {
            LookAlong(q - position);
            transform().set_position(q);
        }
    }
    return m_time >= m_duration;
}

void TrackDiving::OnEnd() {
    TrackManager::OnBallEnd(&gameObject());
}

bool TrackLine::OnUpdate(float dt) {
    if (!m_endTrans)
        return true;
    m_time += dt;
    m_dir = m_endTrans->position() - m_startPos;
    const Vector3 p = m_startPos + m_dir * GetRunScale(m_time / m_duration);
    const Vector3 position = transform().position();
    if (CanMoveTo(p) && p != position) {
        LookAlong(p - position);
        transform().set_position(p);
    }
    return m_time >= m_duration;
}
