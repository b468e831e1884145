/*
 * Moves objects along a spline path, each with its own progress, facing and events. `InitAnimator`
 * has to come first: it collects the path's events, links the next path and empties the lists of
 * movers. `AddMove` places an object and queues its mover, which the next `OnUpdate` takes into
 * the moving list and steps until it reports its end. A mover steps its progress, places and turns
 * the object, then fires the events it has reached through its current path's callbacks.
 * `PlayNext` switches a mover to the linked path, while the first path goes on stepping it.
 */
#include "host/battle/paths/ObjPathAnim.h"

#include "core/Format.h"
#include "core/Log.h"
#include "engine/scene/SceneObject.h"
#include "host/cinematics/MonsterEvents.h"
#include "host/cinematics/SplinePathExtension.h"

namespace {

constexpr float kEnd = 0.9999f;
constexpr float kAheadShare = 0.1f;
// Keeps the travel time finite and positive when a point's speed is zero or negative.
constexpr float kLeastSpeed = 1.0f;
constexpr int kEventsAPoint = 100;

bool IsMainLineMode(ObjForwardType mode) {
    const int code = static_cast<int>(mode);
    return code >= 20 && code <= 41;
}

/// A copy, because callbacks may change the list. Some may be absent.
std::vector<Ref<CamPathEvt>> EventsOf(const Ref<PathEventPoint>& point) {
    return point ? point->evtList.items() : std::vector<Ref<CamPathEvt>>();
}

} // namespace

// The mover

void ObjPathMove::InitMove(SplinePath& path, ObjPathAnim& anim, Transform& trans) {
    movePath = &path;
    m_anim = &anim;
    moveTrans = &trans;
}

// Returns true when no segment begins at `index`, which means the path is over. With three points,
// indexes 0 and 1 begin segments and 2 ends the path. The old `prePoint` and `nextPoint` are then
// kept.
bool ObjPathMove::EnterSegment(int index) {
    m_idx = index;
    const List<Ref<SplinePoint>> points = movePath->points;
    if (index + 1 >= points.Count()) {
        m_stepDura = m_stepPer = 1.0f;
        m_finish = true;
        return true;
    }
    prePoint = points[index];
    nextPoint = points[index + 1];
    // Two scales are in use. This value is compared with the curve share in `paresePercent` to
    // notice the segment's end, while `pathPercentage` is compared with `_percentage` to find the
    // share within the segment.
    m_nextPercentage = nextPoint->percentage();
    m_pathLength = movePath->length();
    m_stepDura = nextPoint->lifetime - prePoint->lifetime;
    m_stepPer = nextPoint->pathPercentage - prePoint->pathPercentage;
    const ObjForwardType mode = m_anim->forwardType;
    if (mode == ObjForwardType::与本路径相机方向一致 || mode == ObjForwardType::与本路径相机方向相反) {
        startRotation = Quaternion::Euler(prePoint->_rotation);
        endRotation = Quaternion::Euler(nextPoint->_rotation);
    }
    return false;
}

// Puts the mover at the start of its present path, both for a new object and after `PlayNext`. The
// path and the anim must be set before, and the path needs a segment to enter.
void ObjPathMove::SetPos() {
    if (!movePath || !m_anim || movePath->points.Count() < 2)
        throw StateError("an object can only move on a path of two points or more");
    _percentage = paresePercent = m_stepCurPer = 0.0f;
    m_finish = false;
    EnterSegment(0);
    m_finish = false;
    // `eventList` runs from the last event to the first, so copying it backwards gives the order
    // in which the mover meets them.
    eventQueue.assign(m_anim->eventList.items().rbegin(), m_anim->eventList.items().rend());
    m_nextEvent = 0;
    pathSpeed = prePoint->speed;

    if (!moveTrans)
        return;
    const Vector3 start = movePath->GetPosition(0.0f);
    moveTrans->set_position(start);
    const ObjForwardType mode = m_anim->forwardType;
    switch (mode) {
    case ObjForwardType::与本路径相机方向一致:
    case ObjForwardType::与本路径相机方向相反:
        FwdAct = mode;
        moveTrans->set_rotation(startRotation);
        if (mode == ObjForwardType::与本路径相机方向相反)
            moveTrans->set_localEulerAngles(moveTrans->localEulerAngles() * -1.0f);
        break;
    case ObjForwardType::与本路径移动方向一致:
        FwdAct = mode;
        m_lastPos = start;
        // No earlier place exists yet to give a direction, so the object looks toward the point a
        // tenth of the way along.
        moveTrans->set_forward(movePath->GetPosition(kAheadShare) - m_lastPos);
        break;
    case ObjForwardType::与本路径移动方向相反:
        FwdAct = mode;
        m_lastPos = start;
        moveTrans->set_forward(start - movePath->GetPosition(kAheadShare));
        break;
    default:
        if (IsMainLineMode(mode)) {
            // These modes follow the camera or the player and not the object's own motion, so they
            // go on turning it during a pause as well.
            FwdAct = PauseAct = mode;
            Face(mode);
        }
        break;
    }
    // Shown last, so the object does not appear at its old place or facing.
    moveTrans->gameObject().SetActive(true);
}

void ObjPathMove::Face(ObjForwardType mode) {
    if (!moveTrans)
        return;
    Transform& moved = *moveTrans;
    const Ref<Transform> camera = m_anim ? m_anim->cameraTrans : nullptr;
    const Ref<Transform> roles = m_anim ? m_anim->rolesTrans : nullptr;
    switch (mode) {
    case ObjForwardType::与本路径相机方向一致:
        // The rotation is blended by the share covered of the present segment, between its two
        // points' rotations.
        moved.set_rotation(Quaternion::Slerp(startRotation, endRotation, m_stepCurPer));
        break;
    case ObjForwardType::与本路径相机方向相反:
        moved.set_rotation(Quaternion::Slerp(startRotation, endRotation, m_stepCurPer));
        moved.set_localEulerAngles(moved.localEulerAngles() * -1.0f);
        break;
    case ObjForwardType::与本路径移动方向一致:
    case ObjForwardType::与本路径移动方向相反: {
        const Vector3 position = moved.position();
        const Vector3 way = mode == ObjForwardType::与本路径移动方向一致 ? position - m_lastPos : m_lastPos - position;
        // The way normalised is longer than 0.01 exactly when the way itself is not too short to normalise.
        if (way.magnitude() >= 1e-5f)
            moved.set_rotation(Quaternion::LookRotation(way));
        // Kept up to date even when the step was too short to turn the object, so the next
        // direction covers one step only.
        m_lastPos = position;
        break;
    }
    case ObjForwardType::与主线相机方向一致:
        if (camera)
            moved.set_forward(camera->forward());
        break;
    case ObjForwardType::与主线相机方向相反:
        if (camera)
            moved.set_forward(-camera->forward());
        break;
    case ObjForwardType::与主线移动方向一致:
        if (roles)
            moved.set_forward(roles->forward());
        break;
    case ObjForwardType::与主线移动方向相反:
        if (roles)
            moved.set_forward(-roles->forward());
        break;
    case ObjForwardType::朝向玩家:
        // Without the player's transform the facing stays as it is. The direction keeps its height
        // part, so the object tilts toward a player above or below it.
        if (roles)
            moved.set_forward((roles->position() - moved.position()).normalized());
        break;
    case ObjForwardType::背向玩家:
        if (roles)
            moved.set_forward((moved.position() - roles->position()).normalized());
        break;
    default:
        break;
    }
}

// Returns true when the mover is done and can leave the list. A mover without a path or an anim
// counts as done.
bool ObjPathMove::OnUpdate(float deltaTime) {
    if (!movePath || !m_anim)
        return true;
    if (logicPause) {
        if (PauseAct)
            Face(*PauseAct);
        return false;
    }
    if (_percentage >= kEnd) {
        // The last step fell just short of the end, so the events there are still waiting.
        const bool loops = movePath->loop;
        paresePercent = 1.0f;
        if (!loops) {
            _percentage = 1.0f;
            m_finish = true;
        }
        UpdateEvents();
        // If a callback called `PlayNext`, the mover already stands at the start of another path
        // and `m_finish` is false again, so it must not be advanced with the old progress.
        if (!loops || m_isNext)
            return m_finish;
        _percentage = _percentage > 1.0f ? _percentage - Mathf::Floor(_percentage) : 0.0f;
    }

    // The time for the whole path at the present speed: a length of 20 at speed 5 takes 4 seconds,
    // so a step of 0.1 seconds adds 0.025 to the progress.
    pathTime = m_pathLength / Mathf::Max(pathSpeed, kLeastSpeed);
    _percentage = Mathf::Clamp01(_percentage + deltaTime / pathTime);
    // The flag holds for a single step. Clearing it as it is read keeps a later step from relying
    // on an old measurement.
    const auto [curveShare, place] = movePath->CurveShareAndPosition(_percentage, std::exchange(m_shapeKnown, false));
    paresePercent = curveShare;
    bool ended = false;
    if (paresePercent >= m_nextPercentage && EnterSegment(m_idx + 1)) {
        _percentage = 1.0f;
        ended = true;
    }
    if (!ended) {
        // Speeds of 2 and 6 at the segment's ends give 3 after a quarter of it. The new speed
        // counts from the next step, as this step's progress is already made.
        m_stepCurPer = GetStepPercent(_percentage);
        if (prePoint->speed != nextPoint->speed)
            pathSpeed = prePoint->speed + m_stepCurPer * (nextPoint->speed - prePoint->speed);
    }
    if (moveTrans) {
        // The place is set before the facing, because the modes that follow the motion compare it
        // with the last place.
        moveTrans->set_position(place);
        if (FwdAct)
            Face(*FwdAct);
    }
    // Events fire after the move, so callbacks find the object at its new place.
    UpdateEvents();
    // Read after the events on purpose: `PlayNext` in a callback resets `m_finish`, which keeps
    // the mover going even when this step ended the old path.
    return m_finish;
}

// Fires the waiting events in path order and stops at the first one ahead: an event at 0.3 waits
// while the curve share is 0.25. An absent point is passed over.
void ObjPathMove::UpdateEvents() {
    if (m_nextEvent >= eventQueue.size())
        return;
    // Holds the mover while callbacks run, since they may drop the list's reference to it.
    const Ref<ObjPathMove> self = this;
    // A callback that restarts the object could otherwise keep this loop at the first event for ever.
    for (size_t left = eventQueue.size(); left > 0 && m_nextEvent < eventQueue.size(); --left) {
        const Ref<PathEventPoint> point = eventQueue[m_nextEvent];
        if (point && paresePercent < point->percent())
            return;
        m_isNext = false;
        for (const Ref<CamPathEvt>& event : EventsOf(point)) {
            if (event && m_anim)
                m_anim->OnEvent(m_monsterIdx, event);
        }
        // `PlayNext` has filled the queue anew and set `m_nextEvent` to 0, so counting on would
        // skip the new path's first event.
        if (m_isNext)
            return;
        ++m_nextEvent;
    }
}

void ObjPathMove::PlayNext() {
    const Ref<ObjPathAnim> next = m_anim ? m_anim->nextPath : nullptr;
    if (!next)
        return;
    // The anim and the path have to be replaced before `SetPos`, which reads its points, events
    // and facing mode from them. The object jumps to the start of the new path.
    m_anim = next;
    movePath = &next->path();
    m_isNext = true;
    SetPos();
}

// The share covered of the present segment, from 0 to 1: in a segment from 0.2 to 0.6, a progress
// of 0.3 gives 0.25.
float ObjPathMove::GetStepPercent(float per) const {
    if (!prePoint)
        return 0.0f;
    // A segment without a length is over at once.
    return m_stepPer != 0.0f ? Mathf::Clamp01((per - prePoint->pathPercentage) / m_stepPer) : 1.0f;
}

// The path

void ObjPathAnim::InitAnimator(const Ref<Transform>& camTrans, const Ref<Transform>& roleTrans) {
    // Marked before the events are collected, because that step initialises the linked path too.
    // Paths linked in a ring come back here and stop.
    if (std::exchange(m_hasInit, true))
        return;
    // Both transforms must be stored before `CollectEvents`, which hands them on to the next path.
    cameraTrans = camTrans;
    rolesTrans = roleTrans;
    SplinePathExtension::InitPoints(path());
    CollectEvents();
    moveQueue.clear();
    moveList.clear();
}

void ObjPathAnim::CollectEvents() {
    std::vector<Ref<PathEventPoint>> points;
    for (const Ref<SplineMarker>& marker : path().eventPoints) {
        if (const Ref<PathEventPoint> point = Cast<PathEventPoint>(marker))
            points.push_back(point);
    }
    // A stable sort keeps points with the same percentage in their listed order.
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a->percent() < b->percent(); });
    eventList.Clear();
    // Going backwards makes `OfferNextPath` see the link nearest the path's end first, and it
    // keeps the first usable one. It also leaves `eventList` in reverse, which `SetPos` undoes.
    for (auto point = points.rbegin(); point != points.rend(); ++point) {
        if ((*point)->type != PathEventPoint::Types::自定义事件_怪物)
            continue;
        eventList.Add(*point);
        const std::vector<Ref<CamPathEvt>> events = EventsOf(*point);
        for (auto event = events.rbegin(); event != events.rend(); ++event) {
            if (!*event)
                continue;
            (*event)->SetEvtIdx(number::WrappingMultiply((*point)->index(), kEventsAPoint));
            if ((*event)->GetEvtType() == static_cast<int>(MonsterEventType::切换到下一怪物路经)) {
                const Ref<MstNextPath> link = Cast<MstNextPath>(*event);
                if (!link)
                    throw CastError(
                        text::Format("an event of code 1200 on the path \"{0}\" is no MstNextPath", name()));
                OfferNextPath(link->m_next);
            }
        }
    }
}

void ObjPathAnim::OfferNextPath(const Ref<SplinePath>& next) {
    if (nextPath || !next)
        return;
    // A link to the path itself gives this same object, so that the mover starts over on it. A
    // linked path without the component leaves `nextPath` empty, and a later offer may still fill
    // it.
    nextPath = next == &path() ? this : next->GetComponent<ObjPathAnim>();
    if (nextPath && nextPath != this)
        nextPath->InitAnimator(cameraTrans, rolesTrans);
}

void ObjPathAnim::LoadEventRes(const EventCallback& cbk, const Ref<LuaTable>& self) {
    // Marked before passing the call on to the next path, which ends the chain when the paths form
    // a ring.
    if (std::exchange(hasLoad, true))
        return;
    // The event and end callbacks receive this table as their first argument, so it has to be
    // stored here before they are called with it.
    m_group = self;
    for (const Ref<PathEventPoint>& point : std::vector(eventList.items())) {
        for (const Ref<CamPathEvt>& event : EventsOf(point)) {
            if (event && event->NeedLoad())
                logging::Guarded([&] { cbk(self, event->GetEvtType(), event); });
        }
    }
    if (nextPath && nextPath != this)
        nextPath->LoadEventRes(cbk, self);
}

void ObjPathAnim::SetCallBack(const EventCallback& cbk, const EndCallback& mstEnd) {
    // Gives the callbacks to all paths in the chain, because a mover that has switched fires its
    // events through the new one. The walk ends at a path linked to itself or one that already has
    // callbacks, so a second call changes nothing here.
    for (Ref<ObjPathAnim> anim = this; anim && !anim->m_hasCbk;) {
        anim->m_hasCbk = true;
        anim->m_evtAction = cbk;
        anim->m_mstEndAct = mstEnd;
        if (anim->nextPath == anim)
            break;
        anim = anim->nextPath;
    }
}

Ref<ObjPathMove> ObjPathAnim::AddMove(Transform& trans, int idx) {
    const Ref<ObjPathMove> move = New<ObjPathMove>();
    move->m_monsterIdx = idx;
    move->InitMove(path(), *this, trans);
    // Places and shows the object at once, although it starts to move with the next `OnUpdate`. A
    // path that is too short throws here, before the mover is queued.
    move->SetPos();
    moveQueue.push_back(move);
    return move;
}

void ObjPathAnim::Play() {
    if (m_playing || !IsAlive())
        return;
    gameObject().SetActive(true);
    m_playing = true;
}

void ObjPathAnim::OnUpdate(float deltaTime) {
    const Ref<ObjPathAnim> self = this;
    // New movers wait in the queue until now, so a callback that adds one during the loop below
    // does not change the list being walked.
    moveList.insert(moveList.end(), moveQueue.begin(), moveQueue.end());
    moveQueue.clear();
    // Measured once here, the path's shape need not be looked at again for each object on it.
    SplinePath* own = &path();
    if (own->points.Count() == 0)
        own = nullptr;
    if (own)
        own->length();
    for (size_t index = 0; index < moveList.size();) {
        const Ref<ObjPathMove> move = moveList[index];
        // A mover that `PlayNext` has sent to another path stays in this list, but the measurement
        // above does not hold for it.
        if (move)
            move->m_shapeKnown = own && move->movePath.get() == own;
        bool finished = false;
        logging::Guarded([&] { finished = !move || move->OnUpdate(deltaTime); });
        // A callback may have ended the component, which empties the list.
        if (index >= moveList.size() || moveList[index] != move) {
            // The index stays where it is, as another mover may now stand at it.
            continue;
        }
        if (!finished) {
            ++index;
            continue;
        }
        // Removed before the end is reported, so the callback finds the list without it. The next
        // mover slides into this index, which therefore does not advance.
        moveList.erase(moveList.begin() + static_cast<std::ptrdiff_t>(index));
        if (move)
            OnMstEnd(move->m_monsterIdx);
    }
}

void ObjPathAnim::OnEvent(int idx, const Ref<CamPathEvt>& evt) {
    if (m_evtAction)
        logging::Guarded([&] { m_evtAction(m_group, idx, evt); });
}

void ObjPathAnim::OnMstEnd(int idx) {
    if (m_mstEndAct)
        logging::Guarded([&] { m_mstEndAct(m_group, idx); });
}

void ObjPathAnim::OnEnd() {}

// These keep the animator from moving anything by itself.
void ObjPathAnim::Awake() {}
void ObjPathAnim::OnEnable() {}
void ObjPathAnim::Start() {}
void ObjPathAnim::Update() {}
void ObjPathAnim::LateUpdate() {}
void ObjPathAnim::OnDisable() {}

void ObjPathAnim::OnDestroy() {
    // Releases the callbacks. Movers that still refer to this path can go on calling `OnEvent`,
    // which then does nothing.
    m_evtAction = nullptr;
    m_mstEndAct = nullptr;
}
