/*
 * Flies a shot along a sine arc to its target, optionally circling that arc, and launches the
 * extra shots of a multi-shot record. DoActive draws the random values once and then CaculateSub
 * copies them into the extra shots, which differ in delay, arc plane, orbit phase or spin. ArcStep
 * computes the position from the start, the target's current place and the elapsed time, and
 * serves both kinds of shot. An extra shot waits hidden through negative time and aims at its own
 * copy of the target, which it has to destroy.
 */
#include "host/battle/tracks/TrackCurve.h"

#include "core/Log.h"
#include "engine/math/Mathf.h"
#include "host/battle/tracks/TrackManager.h"
#include "host/battle/tracks/internal/TrackStep.h"
#include "host/engineutil/engine/EngineUtil.h"

namespace {

Vector3 TargetOf(const Ref<Transform>& target) {
    if (!target)
        throw NullError("this track's target has gone");
    return target->position();
}

bool IsOdd(int value) {
    return value % 2 != 0;
}

} // namespace

TrackRandom& TrackCurve::Random() const {
    return (m_manager ? *m_manager : TrackManager::Ins()).random();
}

// The draw is a whole percentage: a base of 5 with a draw of -20 gives 80 * 5 / 100 = 4.
float TrackCurve::GetRandomValue(float baseValue, int randomValue) {
    if (randomValue < 1)
        return baseValue;
    const int k = Random().GetRandomInt(-randomValue, randomValue);
    return static_cast<float>(k + 100) * baseValue / 100.0f;
}

// At angle 0 this is world up even for a sloping flight, so the bulge need not be perpendicular to
// the direction.
Vector3 TrackCurve::TurnedUp(float angle, Vector3 direction) const {
    return RotateRound(Vector3::up, Vector3::zero, direction, angle).normalized();
}

// The script function is used only once InitFun has fetched it. If it returns nothing,
// `m_testBall` is not tried.
Ref<SceneObject> TrackCurve::GetBall() {
    if (m_GetFun && m_luaTable)
        return m_GetFun->Call<Ref<SceneObject>>(m_luaTable);
    if (m_testBall)
        return InstantiateAs(*m_testBall);
    return nullptr;
}

void TrackCurve::InitFun() {
    if (m_luaTable)
        m_GetFun = m_luaTable->GetFunction("PopBallObj");
}

void TrackCurve::DoActive(float dura) {
    TrackData& record = tracks::Record(m_data);
    TrackObject::DoActive(dura);
    const Vector3 target = TargetOf(m_endTrans);
    float h = record.m_high;
    // A non-zero `m_high` is a share of the distance, while `m_ghigh` is an absolute height added
    // to it: 0.2 over 20 metres plus 1 makes 5.
    if (h != 0.0f)
        h *= Vector3::Distance(m_startPos, target);
    m_high = h + GetRandomValue(static_cast<float>(record.m_ghigh), record.m_highRadom);
    m_dir = target - m_startPos;
    // The record counts turns a second, so 0.5 becomes 180 degrees. The sign of `m_rotRadom` is
    // dropped here because it serves below as a switch: a negative value lets the spin reverse at
    // random.
    m_rotSpeed = GetRandomValue(record.m_rotSpeed * 360.0f, std::abs(record.m_rotRadom));
    m_RotCoe = static_cast<float>(record.m_angleRange);
    if (record.m_angleRadom > 0)
        m_RotCoe =
            Clamp(m_RotCoe + static_cast<float>(Random().GetRandomInt(-record.m_angleRadom, record.m_angleRadom)));
    if (record.m_rotRadom < 0 && Random().GetRandomInt(0, 100) > 50)
        m_rotSpeed = -m_rotSpeed;
    m_rotRadiu = GetRandomValue(record.m_rotRadiu, record.m_radiuRadom);
    rotTypeInt = static_cast<int>(record.m_rotType);
    UPDir = TurnedUp(m_RotCoe, m_dir);
    LookAlong(m_dir);
    // Has to be last, as the extra shots copy the values set above.
    CaculateSub();
}

void TrackCurve::CaculateSub() {
    const Ref<TrackData> record = m_data;
    const int count = tracks::Record(record).m_count;
    // GetBall may run a script that destroys this track, so a reference is held and IsAlive is
    // checked before members are used again.
    const Ref<TrackCurve> keep = this;
    // The count includes this shot: 3 makes extra shots 2 and 3, delayed by one and two times
    // `m_delay`. A missing ball leaves its place in the pattern empty.
    for (int i = 1; i < count; ++i) {
        const Ref<SceneObject> ball = GetBall();
        if (!IsAlive())
            return;
        if (!ball)
            continue;
        const Ref<TrackCurveSub> sub = EngineUtil::NewComponent<TrackCurveSub>(*ball);
        sub->m_onPauseDo = m_onPauseDo;
        sub->Init(record, m_startTrans, m_endTrans, m_luaTable);
        sub->DoSubActive(*this, i + 1, record->m_delay * static_cast<float>(i));
        (m_manager ? *m_manager : TrackManager::Ins()).Enqueue(sub);
    }
}

bool TrackCurve::OnUpdate(float dt) {
    return ArcStep(dt);
}

bool TrackCurve::ArcStep(float dt) {
    if (!m_endTrans)
        return true;
    const TrackData& record = tracks::Record(m_data);
    m_time += dt;
    const float s = GetRunScale(m_time / m_duration);
    // Measured anew at each step, so the arc bends after a moving target while its start stays
    // fixed.
    m_dir = m_endTrans->position() - m_startPos;
    // The sine is zero at both ends, so the bulge vanishes at the target. `m_capCoe` shifts the
    // peak: 0.5 puts it at s = 0.25, and 1 at the middle.
    Vector3 p = m_startPos + m_dir * s + UPDir * (m_high * std::sin(std::pow(s, record.m_capCoe) * Mathf::PI));
    if (rotTypeInt > 1) {
        run_rotSpeed = m_rotSpeed * record.m_rotCurve->Evaluate(s);
        run_rotRadiu = m_rotRadiu * record.m_radiuCurve->Evaluate(s);
        if (run_rotRadiu > 0.1f && run_rotSpeed != 0.0f) {
            // The phase is the current speed times the whole flight time, not a sum of steps, so a
            // change in the speed curve also rescales the angle already turned.
            const float angle = Clamp(m_startRot + run_rotSpeed * m_time);
            m_rotDir = Vector3::Cross(m_dir, UPDir).normalized();
            p = RotateRound(p + m_rotDir * run_rotRadiu, p, m_dir, angle);
        }
    }
    const Vector3 v = p - transform().position();
    // Smaller moves are held back, not lost, because p does not build on the last position: at
    // 0.04 a step, the ball moves at the third step, by 0.12. Time runs on even when the move is
    // refused.
    if (CanMoveTo(p) && v.magnitude() > 0.1f) {
        LookAlong(v);
        transform().set_position(p);
    }
    return m_time >= m_duration;
}

void TrackCurve::OnEnd() {
    TrackManager::OnBallEnd(&gameObject());
}

void TrackCurve::OnRelease() {}

void TrackCurveSub::DoSubActive(TrackCurve& curve, int idx, float delay) {
    const TrackData& record = tracks::Record(m_data);
    m_time = -delay;
    m_isTest = curve.m_isTest;
    const Ref<Transform> target = m_endTrans;
    if (!target)
        throw NullError("this track's target has gone");
    if (m_isTest) {
        m_endGo = &target->gameObject();
    } else {
        // The copy keeps its place under the same parent, so the shot follows the parent but not
        // the target's own later moves.
        m_endGo = InstantiateAs(target->gameObject(), target->parent(), false);
        m_endGo->transform().set_localPosition(target->localPosition());
        m_endTrans = &m_endGo->transform();
        if (m_luaTable)
            m_releaseFunc = m_luaTable->GetFunction("ReleaseSubBall");
    }
    m_high = curve.m_high;
    m_dir = curve.m_dir;
    m_rotSpeed = curve.m_rotSpeed;
    m_rotRadiu = curve.m_rotRadiu;
    m_duration = curve.m_duration;
    transform().set_position(m_startTrans ? m_startTrans->position() : m_startPos);
    LookAlong(m_dir);
    if (record.m_emType == CurveEmitterType::缠绕) {
        m_RotCoe = curve.m_RotCoe;
        UPDir = curve.UPDir;
        // Spaces the shots evenly round the orbit, even ones backward and odd ones forward. With a
        // count of 5, shots 2 to 5 start at -72, 72, -144 and 144 degrees.
        const int q = record.m_count == 0 ? 0 : (IsOdd(idx) ? 360 : -360) / record.m_count;
        m_startRot = static_cast<float>(number::WrappingMultiply(q, idx / 2));
    } else {
        m_startRot = 0.0f;
        // Fans the arc planes out in pairs on both sides of the first shot: with `m_spitAg` 15,
        // shots 2 to 5 are turned by -15, 15, -30 and 30 degrees.
        const int a = number::WrappingMultiply(idx / 2, record.m_spitAg);
        m_RotCoe = curve.m_RotCoe + static_cast<float>(IsOdd(idx) ? a : -a);
        UPDir = TurnedUp(m_RotCoe, curve.m_dir);
    }
    if (record.m_cvRotType == CurveRotType::左右弹道旋转方向相反)
        m_rotSpeed = curve.m_rotSpeed * (IsOdd(idx) ? 1.0f : -1.0f);
    else if (record.m_cvRotType == CurveRotType::相邻弹道旋转方向相反)
        m_rotSpeed = curve.m_rotSpeed * (IsOdd(idx / 2) ? -1.0f : 1.0f);
    rotTypeInt = static_cast<int>(record.m_rotType);
    TrailRenderClear();
    gameObject().SetActive(m_time >= 0.0f);
}

bool TrackCurveSub::OnUpdate(float dt) {
    if (!m_endGo)
        return true;
    // With a delay of 0.05 and steps of 0.02, time goes to -0.03, then -0.01, and the third step
    // launches the shot, with ArcStep bringing it to 0.01.
    if (m_time <= 0.0f) {
        if (!(m_time + dt > 0.0f)) {
            m_time += dt;
            return false;
        }
        // Read at launch, so a delayed shot leaves from where the launcher is by then. The trails
        // are cleared after the move so that they do not streak from the old position.
        const Vector3 start = m_startTrans ? m_startTrans->position() : m_startPos;
        transform().set_position(start);
        gameObject().SetActive(true);
        TrailRenderClear();
        m_startPos = start;
    }
    return ArcStep(dt);
}

void TrackCurveSub::Release() {
    if (m_onRelease)
        return;
    m_onRelease = true;
    if (m_isTest) {
        Object::Destroy(&gameObject());
        return;
    }
    if (!m_releaseFunc || !m_luaTable) {
        DestroyBall("the release function or the shot table is missing");
        return;
    }
    const Ref<TrackCurveSub> keep = this;
    const bool taken = m_releaseFunc->Call<bool>(m_luaTable, Ref<SceneObject>(&gameObject()));
    if (!IsAlive())
        return;
    // The script has kept the ball, so just the target copy is destroyed. In the other cases the
    // copy goes in OnDestroy, together with the ball.
    if (taken) {
        if (m_endGo)
            Object::Destroy(m_endGo);
        return;
    }
    DestroyBall("the release function declined");
}

void TrackCurveSub::DestroyBall(const std::string& reason) {
    if (IsAlive() && gameObject().IsAlive()) {
        logging::Warning("[TrackCurveSub] " + reason + ": destroying the ball " + gameObject().name());
        Object::Destroy(&gameObject());
    } else {
        logging::Warning("[TrackCurveSub] " + reason + " and the ball is gone");
    }
}

void TrackCurveSub::OnDestroy() {
    // In test mode `m_endGo` is the real target and must survive the shot.
    if (!m_isTest && m_endGo)
        Object::Destroy(m_endGo);
    TrackObject::OnDestroy();
}

void TrackUpCurve::DoActive(float dura) {
    TrackData& record = tracks::Record(m_data);
    // Writes the limit into the record itself, so it outlasts this shot.
    record.m_angleRange = std::clamp(record.m_angleRange, -70, 70);
    TrackCurve::DoActive(dura);
    m_RotCoe = std::clamp(m_RotCoe, -89.0f, 89.0f);
    // The base call built the direction from the angle before the second limit, so it is made
    // again.
    UPDir = TurnedUp(m_RotCoe, m_dir);
}
