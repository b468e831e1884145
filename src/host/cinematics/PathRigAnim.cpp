/*
 * Moves a camera rig along a spline and dispatches the path's events as the rig passes them.
 * `InitAnimator` prepares the points, sorts the events and follows links to further paths; loading
 * and callbacks run along that chain, which may close into a ring. `Play` puts the rig at the
 * start, and `OnUpdate` then advances the time, moves the transforms and dispatches events, in
 * that order. `m_percentage` is a share of the length and `paresePercent` the matching share of
 * the curves, so the two must not be mixed.
 */
#include "host/cinematics/PathRigAnim.h"

#include <unordered_set>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/graphics/Camera.h"
#include "host/cinematics/MainLineEvents.h"
#include "host/cinematics/SplinePathExtension.h"

namespace {

constexpr int kIndexStep = 100000;
constexpr float kEnd = 0.9999f;

// Sorted by percent, since `UpdateEvents` walks the points with one cursor and stops at the first
// that is not reached. The stable sort leaves points at the same percent in the path's order.
std::vector<Ref<PathEventPoint>> MainLinePoints(const SplinePath& path) {
    std::vector<Ref<PathEventPoint>> points;
    for (const Ref<SplineMarker>& marker : path.eventPoints) {
        const Ref<PathEventPoint> point = Cast<PathEventPoint>(marker);
        if (point && point->type == PathEventPoint::Types::自定义事件_主线)
            points.push_back(point);
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a->percent() < b->percent(); });
    return points;
}

/// A copy, because callbacks may change the list. Some may be absent.
std::vector<Ref<CamPathEvt>> EventsOf(const Ref<PathEventPoint>& point) {
    return point ? point->evtList.items() : std::vector<Ref<CamPathEvt>>();
}

/// Between different ends a value follows the segment; between equal ones it closes in on them.
float Follow(float current, float start, float end, float share, float deltaTime) {
    // With ends 10 and 20 and a share of 0.25 the value is 12.5, whatever it was before.
    if (start != end)
        return start + share * (end - start);
    // With both ends at 10, a value of 12 and a tick of 0.1 s give 11.8; once the gap is smaller
    // than the tick's time, the value lands on 10.
    const float gap = end - current;
    return deltaTime > Mathf::Abs(gap) ? end : current + gap * deltaTime;
}

} // namespace

void PathRigAnim::InitAnimator(const Ref<Transform>& trans, const Ref<Transform>& camTrans,
                               const Ref<Transform>& roleTrans, int idx) {
    if (m_hasInit)
        return;
    const Ref<Camera> camera = camTrans ? camTrans->gameObject().GetComponentInChildren<Camera>(true) : nullptr;
    if (!trans || !roleTrans || !camera)
        throw ArgumentError("PathRigAnim.InitAnimator needs three transforms, with a camera on or below the second");
    // Set before `PrepareEvents`, which initialises linked paths in turn: in a ring the call comes
    // back here and must return at once. A refused call leaves it unset and can be repeated.
    m_hasInit = true;
    moveTrans = trans;
    cameraTrans = camTrans;
    rolesTrans = roleTrans;
    m_pathIdx = idx;
    cameraCtrl = camera;
    SplinePathExtension::InitPoints(path());
    PrepareEvents();
}

void PathRigAnim::PrepareEvents() {
    needLoadEvtN = 0;
    eventList = MainLinePoints(path());
    for (const Ref<PathEventPoint>& point : std::vector(eventList)) {
        point->InitEventIdx();
        const std::vector<Ref<CamPathEvt>> events = EventsOf(point);
        // Backwards, because `OfferNextPath` keeps the first link it gets: the last link in a
        // point's list wins, and the earliest point with a usable link beats later ones.
        for (auto event = events.rbegin(); event != events.rend(); ++event) {
            if (!*event)
                continue;
            if ((*event)->NeedLoad()) {
                ++needLoadEvtN;
            } else if ((*event)->GetEvtType() == static_cast<int>(MainEventType::切换到下一主线路经)) {
                const Ref<NextPathEvt> link = Cast<NextPathEvt>(*event);
                if (!link)
                    throw CastError(text::Format("an event of code 600 on the path \"{0}\" is no NextPathEvt", name()));
                OfferNextPath(link->m_next);
            }
        }
    }
}

void PathRigAnim::OfferNextPath(const Ref<SplinePath>& cp) {
    if (nextPath || !cp)
        return;
    // A path that links to itself gets this player. One that is already initialised keeps its
    // index; a new one after 100000 gets 200000.
    nextPath = cp == &path() ? this : cp->GetComponent<PathRigAnim>();
    if (nextPath)
        nextPath->InitAnimator(moveTrans, cameraTrans, rolesTrans, number::WrappingAdd(m_pathIdx, kIndexStep));
}

void PathRigAnim::LoadEventRes(const EventCallback& cbk, const Ref<LuaTable>& self) {
    // Raised before the walk, so a ring ends at a player that has already loaded. `InitAnimator`
    // has to run earlier, as a call on the still empty list uses up the one pass.
    if (std::exchange(hasLoad, true))
        return;
    for (const Ref<PathEventPoint>& point : std::vector(eventList)) {
        for (const Ref<CamPathEvt>& event : EventsOf(point)) {
            if (event && event->NeedLoad())
                logging::Guarded([&] { cbk(self, m_pathIdx, event); });
        }
    }
    if (nextPath && nextPath != this)
        nextPath->LoadEventRes(cbk, self);
}

void PathRigAnim::SetCallBack(const Ref<LuaTable>& self, const EventCallback& cbk, const CheckCallback& checkFunc) {
    // Stops at the first player that has callbacks, which also ends a ring.
    for (Ref<PathRigAnim> player = this; player && !player->m_hasCbk; player = player->nextPath) {
        player->m_hasCbk = true;
        player->fightManager = self;
        player->m_evtAction = cbk;
        player->checkPosAction = checkFunc;
    }
}

int PathRigAnim::GetEventCount() const {
    int count = needLoadEvtN;
    // In a ring of two paths with 2 and 3 such events the count is 5 from either; the set stops
    // the walk at the first repeat.
    std::unordered_set<const PathRigAnim*> counted{this};
    for (Ref<PathRigAnim> player = nextPath; player && counted.insert(player.get()).second; player = player->nextPath)
        count += player->needLoadEvtN;
    return count;
}

void PathRigAnim::Play() {
    if (!IsAlive())
        return;
    // `SetPos` throws on an unprepared path, so it comes before the object is activated and marked
    // as playing.
    SetPos();
    gameObject().SetActive(true);
    m_playing = true;
    m_lastPercentage = m_percentage;
}

Ref<PathRigAnim> PathRigAnim::PlayNext() {
    const Ref<PathRigAnim> next = nextPath;
    if (!next)
        return nullptr;
    // Marks the player that restarts. When that is this one, the running `UpdateEvents` sees the
    // flag; on another path it is cleared before the next dispatch.
    next->m_isNext = true;
    next->Play();
    return next;
}

void PathRigAnim::SetPos() {
    if (!m_hasInit || path().points.Count() < 2)
        throw StateError(text::Format("the path \"{0}\" needs two points and InitAnimator before it can play", name()));
    m_percentage = paresePercent = m_stepCurPer = 0.0f;
    CaculateCurPoint(0);
    m_camDistance = prePoint->distance;
    set_pathSpeed(prePoint->speed);

    const Vector3 start = path().GetPosition(0.0f);
    moveTrans->set_position(start);
    rolesTrans->set_forward(path().GetPosition(0.2f) - start);
    // Rotation first, because the offset backwards uses the new forward direction.
    cameraTrans->set_rotation(startRotation);
    cameraTrans->set_localPosition(cameraTrans->forward() * -m_camDistance);
    m_nextEvent = 0;
}

bool PathRigAnim::CaculateCurPoint(int idx) {
    m_idx = idx;
    const List<Ref<SplinePoint>> points = path().points;
    // The last point begins no segment: of four points, 0 to 2 do and 3 gives true. The old ends
    // then stay in place.
    if (idx >= points.Count() - 1) {
        m_stepDura = m_stepPer = 1.0f;
        return true;
    }
    prePoint = points[idx];
    nextPoint = points[idx + 1];
    m_stepDura = nextPoint->lifetime - prePoint->lifetime;
    m_stepPer = nextPoint->pathPercentage - prePoint->pathPercentage;
    startRotation = Quaternion::Euler(prePoint->_rotation);
    endRotation = Quaternion::Euler(nextPoint->_rotation);
    return false;
}

void PathRigAnim::OnUpdate(float deltaTime) {
    if (!m_playing)
        return;
    if (m_percentage >= kEnd && !path().loop) {
        // The last tick fell just short of the end, so the events there are still waiting.
        m_percentage = paresePercent = 1.0f;
        // Cleared before the dispatch, so that a callback which plays this path again leaves it
        // playing.
        m_playing = false;
        UpdateEvents();
        return;
    }
    if (m_percentage >= kEnd)
        m_percentage = m_percentage > 1.0f ? m_percentage - Mathf::Floor(m_percentage) : 0.0f;
    UpdateTime(deltaTime);
    UpdatePosition(deltaTime);
    UpdateEvents();
}

void PathRigAnim::UpdateTime(float deltaTime) {
    // A length of 50 at speed 10 takes 5 s, so a tick of 0.1 s adds 0.02. Speeds below 1 count as
    // 1, which also rules out a division by zero.
    m_pathTime = path().length() / Mathf::Max(pathSpeed(), 1.0f);
    m_percentage = Mathf::Clamp01(m_percentage + deltaTime / m_pathTime);
    paresePercent = path().ToCurveShare(m_percentage);
    if (paresePercent >= nextPoint->percentage() && CaculateCurPoint(number::WrappingAdd(m_idx, 1))) {
        m_playing = false;
        m_percentage = 1.0f;
        return;
    }
    m_stepCurPer = GetStepPercent(m_percentage);
    set_pathSpeed(Follow(pathSpeed(), prePoint->speed, nextPoint->speed, m_stepCurPer, deltaTime));
    // Kept for `UpdatePosition`, which compares the two to see whether the camera came closer.
    lastDistance = m_camDistance;
    m_camDistance = Follow(m_camDistance, prePoint->distance, nextPoint->distance, m_stepCurPer, deltaTime);
}

void PathRigAnim::UpdatePosition(float deltaTime) {
    if (moveTrans) {
        const Vector3 lastPosition = moveTrans->position();
        moveTrans->set_position(path().GetPosition(paresePercent, true));
        const Vector3 direction = (moveTrans->position() - lastPosition).normalized();
        if (direction.magnitude() > 0.01f && rolesTrans)
            rolesTrans->set_forward(direction);
    }
    if (cameraTrans) {
        curRotation = Quaternion::Slerp(startRotation, endRotation, m_stepCurPer);
        // The camera turns only part of the way: a tick of 0.05 s covers a tenth of what is left.
        cameraTrans->set_rotation(Quaternion::Slerp(cameraTrans->rotation(), curRotation, deltaTime * 2.0f));
        cameraTrans->set_localPosition(cameraTrans->forward() * -m_camDistance);
    }
    bool zoomedIn = false;
    if (cameraCtrl && !path().fovList.IsEmpty()) {
        lastfov = cameraCtrl->fieldOfView;
        cameraCtrl->fieldOfView = SplinePathExtension::GetPathFOVZY(path(), paresePercent);
        zoomedIn = lastfov > cameraCtrl->fieldOfView;
    }
    if (lastDistance > m_camDistance || zoomedIn)
        logging::Guarded([&] { checkPosAction(fightManager, deltaTime); });
}

void PathRigAnim::UpdateEvents() {
    // A callback that calls `Play` could otherwise keep the tick among the events at 0 for ever.
    for (size_t left = eventList.size(); left > 0 && m_evtAction && m_nextEvent < eventList.size(); --left) {
        const Ref<PathEventPoint> point = eventList[m_nextEvent];
        // With points at 0.2, 0.5 and 0.9, a tick that reaches 0.6 serves the first two and waits
        // at the third.
        if (point && paresePercent < point->percent())
            return;
        m_isNext = false;
        for (const Ref<CamPathEvt>& event : EventsOf(point)) {
            if (event)
                logging::Guarded([&] { m_evtAction(fightManager, m_pathIdx, event); });
        }
        // The restart has set `m_nextEvent` to 0; going on would raise it and skip the first
        // point.
        if (m_isNext)
            return;
        ++m_nextEvent;
    }
}

// With a segment that starts at 0.2 and spans 0.4, a share of 0.3 gives 0.25; shares outside it
// are clamped to 0 or 1.
float PathRigAnim::GetStepPercent(float per) const {
    if (!prePoint)
        return 0.0f;
    // A segment without a length is over at once.
    return m_stepPer != 0.0f ? Mathf::Clamp01((per - prePoint->pathPercentage) / m_stepPer) : 1.0f;
}

float PathRigAnim::GetTimeByPercentage(float per) const {
    return prePoint ? prePoint->lifetime + GetStepTimeByPercentage(per) : 0.0f;
}

float PathRigAnim::GetStepTimeByPercentage(float per) const {
    return prePoint ? (per - prePoint->pathPercentage) / m_stepPer * m_stepDura : 0.0f;
}

// These keep the animator from playing by itself.
void PathRigAnim::Awake() {}
void PathRigAnim::OnEnable() {}
void PathRigAnim::Start() {}
void PathRigAnim::Update() {}
void PathRigAnim::LateUpdate() {}
void PathRigAnim::OnDisable() {}

void PathRigAnim::OnDestroy() {
    m_evtAction = nullptr;
    checkPosAction = nullptr;
}
