/*
 * Runs the widgets' frame in two steps. The input step turns fingers or the mouse into touch
 * records, finds the widget under each and sends begin, move, end, click and wheel events; the
 * late update runs tweens, updates the tree, places wrapped objects and submits the draws. Records
 * are slots, free again once `down` is false. The events share `m_input`, so `PointAt` has to fill
 * it before one is sent.
 */
#include "engine/toolkit/Stage.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Screen.h"
#include "engine/toolkit/Config.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/ScenePanel.h"
#include "engine/toolkit/SceneWrapper.h"
#include "engine/toolkit/Timers.h"
#include "engine/toolkit/Tweener.h"
#include "engine/toolkit/internal/Painter.h"
#include "engine/toolkit/internal/Redraw.h"
#include "engine/toolkit/internal/StageRenderer.h"

namespace Toolkit {
namespace {

// Empty until `inst` is first called; the frame steps and the static queries check for that rather
// than create it.
Ref<Stage> g_stage;
int g_screenSizeVersion = 0;
bool g_touchScreen = false;
/// The draw calls as last gathered; kept while nothing changes.
Painter g_painter;

void ProcessInputStep() {
    if (g_stage)
        g_stage->ProcessInput();
}

void LateUpdateStep() {
    Tweens::Update();
    if (!g_stage)
        return;
    // The order matters: tweens and updates may move widgets, wrapped objects are placed from the
    // result, and only then is it drawn.
    Painter::UpdateTree(*g_stage);
    SceneWrapper::SyncAll();
    // The draws are submitted before the frame's rendering begins.
    g_stage->Render();
}

const frame::System kInput(frame::Phase::Input, "toolkit input", &ProcessInputStep);
const frame::System kLateUpdate(frame::Phase::LateUpdate, "toolkit widgets", &LateUpdateStep);

Vector2 FromScreen(Vector2 position) {
    // The screen counts from the bottom left, the stage from the top left.
    return {position.x, static_cast<float>(Screen::height()) - position.y};
}

} // namespace

Stage::Stage() {
    set_name("Stage");
}

Stage& Stage::inst() {
    if (!g_stage) {
        // Stored before `FollowScreen`, which reaches the root and sends an event: code there that
        // asks for the stage must find this one, not build a second.
        g_stage = Ref<Stage>::Adopt(new Stage());
        g_stage->m_onStage = true;
        g_stage->FollowScreen();
    }
    return *g_stage;
}

bool Stage::isTouchOnUI() {
    if (!g_stage)
        return false;
    const Ref<Widget> target = g_stage->touchTarget();
    // A point that hits no widget yields the stage itself, which does not count as UI.
    return target && target.get() != g_stage.get();
}

bool Stage::touchScreen() {
    return g_touchScreen;
}

int Stage::screenSizeVersion() {
    return g_screenSizeVersion;
}

int Stage::touchCount() const {
    return static_cast<int>(
        std::count_if(m_touches.begin(), m_touches.end(), [](const TouchRecord& touch) { return touch.down; }));
}

Vector2 Stage::GetTouchPosition(int touchId) const {
    // A lifted touch keeps answering with its last position until its slot is reused. A slot that
    // is up and still at zero counts as unused, and the latest input position answers instead.
    for (const TouchRecord& touch : m_touches)
        if (touch.id == touchId && (touch.down || touch.position != Vector2::zero))
            return touch.position;
    return m_input->position();
}

std::vector<int> Stage::GetTouchIds() const {
    std::vector<int> ids;
    for (const TouchRecord& touch : m_touches)
        if (touch.down)
            ids.push_back(touch.id);
    return ids;
}

bool Stage::IsTouchDown(int touchId) const {
    return std::any_of(m_touches.begin(), m_touches.end(),
                       [&](const TouchRecord& touch) { return touch.down && touch.id == touchId; });
}

// Never returns null, since the stage stands in when nothing is hit; the callers dereference the
// result unchecked.
Ref<Widget> Stage::WidgetAt(Vector2 point) {
    EnsureBounds();
    // What is drawn on the screen lies over the scene, and so over the scene panels.
    const auto inScene = [](Widget& child) { return dynamic_cast<SceneContainer*>(&child) != nullptr; };
    if (Ref<Widget> hit = HitChildren(point - ContentOrigin(), inScene))
        return hit;
    // Backwards, so that among the scene panels the later child wins.
    for (size_t i = childList().size(); i-- > 0;) {
        auto* container = dynamic_cast<SceneContainer*>(childList()[i].get());
        if (container && container->finalVisible() && container->touchable())
            if (Ref<Widget> hit = container->HitTestScreen(point))
                return hit;
    }
    return Ref<Widget>(this);
}

void Stage::Paint(Painter& painter) {
    // Scene containers are left out here because `Render` hands them to their own cameras.
    for (const Ref<Widget>& child : childList())
        if (child->finalVisible() && child->alpha() > 0.0f && !dynamic_cast<SceneContainer*>(child.get()))
            painter.PaintChild(*this, *child.get());
}

void Stage::CancelClick(int touchId) {
    if (TouchRecord* touch = FindTouch(touchId))
        touch->clickCancelled = true;
}

void Stage::CancelOtherClicks(int touchId) {
    for (TouchRecord& touch : m_touches)
        if (touch.down && touch.id != touchId)
            touch.clickCancelled = true;
}

void Stage::CaptureTouch(int touchId, EventDispatcher& receiver) {
    if (TouchRecord* touch = FindTouch(touchId)) {
        const Ref<EventDispatcher> captor(&receiver);
        // A receiver is listed once, or it would get each move and the end twice. The list holds
        // it until the touch ends.
        if (std::find(touch->captors.begin(), touch->captors.end(), captor) == touch->captors.end())
            touch->captors.push_back(captor);
    }
}

// The first caller wins; others get false for the rest of the touch, as they do for a touch that
// is not down.
bool Stage::ClaimTouch(int touchId) {
    TouchRecord* touch = FindTouch(touchId);
    if (!touch || touch->claimed)
        return false;
    touch->claimed = true;
    return true;
}

Ref<Widget> Stage::focus() const {
    const Ref<Widget> focused = m_focus.Lock();
    // A focused widget that has left the stage counts as no focus.
    return focused && focused->onStage() ? focused : nullptr;
}

Ref<Stage> Stage::Find() {
    return g_stage;
}

void Stage::ProcessInput() {
    // Listeners run from here and may let go of the stage; this reference keeps it until the step
    // is done.
    const Ref<Stage> keep(this);
    // Comes first, because hit tests need the current size and scale.
    FollowScreen();
    // Fingers go first. The mouse's own press is no finger: it leaves the mouse read on while its button is held.
    const bool fingerDown = std::any_of(m_touches.begin(), m_touches.end(),
                                        [](const TouchRecord& touch) { return touch.down && !touch.mouse; });
    // A record that is still down keeps touches being read after the platform reports none, so
    // that the lost finger gets its end.
    if (Input::touchCount() > 0 || fingerDown)
        ReadTouches();
    else
        ReadMouse();
}

void Stage::Render() {
    Prepare();
    const bool repaint = redraw::batchingDirty || renderer::NeedsRepaint();
    if (repaint) {
        // Cleared before painting, so that a change made while painting asks for another repaint
        // instead of being lost.
        redraw::batchingDirty = false;
        g_painter.Paint(*this);
        ++Statistics::repaints;
        Statistics::drawCalls = static_cast<int>(g_painter.batches.size());
    }
    // The count of repaints goes along as a number that changes only when the batches were
    // gathered anew.
    renderer::Submit(g_painter.batches, static_cast<uint64_t>(Statistics::repaints));
    for (size_t i = 0; i < childList().size(); ++i)
        if (auto* container = dynamic_cast<SceneContainer*>(childList()[i].get());
            container && container->finalVisible())
            container->Draw(repaint);
}

void Stage::FollowScreen() {
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const Rect safeArea = Screen::safeArea();
    if (screen == size() && safeArea == m_safeArea && m_scaleApplied == ContentScaler::scaleFactor())
        return;
    m_safeArea = safeArea;
    SetSize(screen.x, screen.y);
    ContentScaler::Apply();
    // Read after `Apply`, which may change the factor; an older value would differ again next
    // frame and repeat the whole resize.
    m_scaleApplied = ContentScaler::scaleFactor();
    Root::inst().ApplyContentScale();
    ++g_screenSizeVersion;
    redraw::batchingDirty = true;
    Dispatch("onResized");
}

// The mouse uses touch id 0, which a finger may have as well, so the flag decides and not the id
// alone.
Stage::TouchRecord* Stage::FindFinger(int fingerId) {
    for (TouchRecord& touch : m_touches)
        if (touch.down && !touch.mouse && touch.id == fingerId)
            return &touch;
    return nullptr;
}

Stage::TouchRecord* Stage::FindMouse() {
    for (TouchRecord& touch : m_touches)
        if (touch.down && touch.mouse)
            return &touch;
    return nullptr;
}

// Finds touches that are down only. `EndTouch` clears that flag before it sends anything, so
// capturing, claiming or cancelling from an end or click listener has no effect.
Stage::TouchRecord* Stage::FindTouch(int touchId) {
    for (TouchRecord& touch : m_touches)
        if (touch.down && touch.id == touchId)
            return &touch;
    return nullptr;
}

void Stage::ReadTouches() {
    g_touchScreen = true;
    std::vector<int> present;
    for (const Touch& touch : Input::touches()) {
        present.push_back(touch.fingerId);
        const Vector2 position = FromScreen(touch.position);
        TouchRecord* record = FindFinger(touch.fingerId);
        // A finger without a record begins now whatever its phase, in case its start was missed,
        // unless it is already over. A start for a finger that still has a record means its end
        // was missed, so the old touch is closed without a click.
        if (touch.phase == TouchPhase::Began || !record) {
            if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
                continue;
            if (record)
                EndTouch(*record, *PointAt(record->id, record->position, false, 0), false);
            const auto free =
                std::find_if(m_touches.begin(), m_touches.end(), [](const TouchRecord& each) { return !each.down; });
            // With every slot taken the finger is passed over. It has no record, so it begins in a
            // later frame if a slot is free by then.
            if (free == m_touches.end())
                continue;
            *free = TouchRecord();
            // The record is complete before `BeginTouch`, which looks it up by id.
            free->down = true;
            free->id = touch.fingerId;
            free->start = free->position = position;
            const Ref<Widget> target = PointAt(touch.fingerId, position, false, 0);
            BeginTouch(touch.fingerId, 0, *target);
            continue;
        }
        const bool moved = record->position != position;
        record->position = position;
        // Done for a resting finger too, since widgets may have moved beneath it; only the move
        // event needs a change of position.
        const Ref<Widget> target = PointAt(touch.fingerId, position, false, 0);
        // A cancelled touch ends without a click.
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            EndTouch(*record, *target, touch.phase == TouchPhase::Ended);
        else if (moved)
            MoveTouch(*record, *target);
    }
    // A finger that the platform no longer reports has been lifted without a word: it ends without a click.
    for (TouchRecord& record : m_touches)
        if (record.down && !record.mouse && std::find(present.begin(), present.end(), record.id) == present.end())
            EndTouch(record, *PointAt(record.id, record.position, false, 0), false);
}

void Stage::ReadMouse() {
    const Vector3 mouse = Input::mousePosition();
    const Vector2 position = FromScreen({mouse.x, mouse.y});
    std::optional<int> button;
    // Takes the lowest button that is held or was released in this frame.
    for (int each = 0; each < 3 && !button; ++each)
        if (Input::GetMouseButton(each) || Input::GetMouseButtonUp(each))
            button = each;
    TouchRecord* record = FindMouse();
    // One press at a time: a second button pushed while the first is held starts nothing.
    if (button && Input::GetMouseButtonDown(*button) && !record) {
        TouchRecord& free = m_touches[0].down ? m_touches[1] : m_touches[0];
        free = TouchRecord();
        free.down = true;
        free.mouse = true;
        free.button = *button;
        free.start = free.position = position;
        const Ref<Widget> target = PointAt(0, position, true, *button);
        BeginTouch(0, *button, *target);
        return;
    }
    const Ref<Widget> target = PointAt(0, position, true, button.value_or(0));
    if (const Vector2 scroll = Input::mouseScrollDelta(); scroll.y != 0) {
        // The wheel turned toward the user scrolls toward the end.
        m_input->wheelDelta = -scroll.y;
        target->Bubble(events::kMouseWheel);
        // Reset, because the input event is shared and later events would still carry the wheel's
        // turn.
        m_input->wheelDelta = 0.0f;
    }
    if (!record) {
        m_mousePosition = position;
        return;
    }
    const bool moved = record->position != position;
    record->position = position;
    // Asks for the button that began the press, so letting go of another one does not end it. The
    // held state is read rather than the release, so a release that was missed still ends the
    // touch.
    if (!Input::GetMouseButton(record->button))
        EndTouch(*record, *target, true);
    else if (moved)
        MoveTouch(*record, *target);
}

// Fills the shared input event and remembers the target for `isTouchOnUI`. With several fingers,
// the event describes the one handled last, so each calls this before its own events.
Ref<Widget> Stage::PointAt(int touchId, Vector2 point, bool isMouse, int button) {
    m_input->x = point.x;
    m_input->y = point.y;
    m_input->touchId = touchId;
    m_input->isMouse = isMouse;
    m_input->button = button;
    const Ref<Widget> target = WidgetAt(point);
    m_touchTarget = target;
    return target;
}

void Stage::BeginTouch(int touchId, int button, Widget& target) {
    TouchRecord* touch = FindTouch(touchId);
    if (!touch)
        return;
    touch->button = button;
    // The chain of widgets is taken before the event, since listeners may move or remove the
    // target; `EndTouch` picks the receivers of the end and the click from it.
    touch->pressed = target.Lineage();
    // The focus goes to what was touched, or away when that cannot take it.
    const Ref<Widget> keep(&target);
    target.Bubble(events::kTouchBegin);
}

void Stage::MoveTouch(TouchRecord& touch, Widget& target) {
    // A copy, because a listener may capture the touch while the event is being sent.
    const std::vector<Ref<EventDispatcher>> captors = touch.captors;
    if (Vector2::Distance(touch.start, touch.position) > static_cast<float>(Config::clickTolerance))
        touch.clickCancelled = true;
    SendToCaptorsAndBubble(captors, target, events::kTouchMove);
}

void Stage::EndTouch(TouchRecord& touch, Widget& target, bool mayClick) {
    const Ref<Widget> keep(&target);
    const std::vector<Ref<EventDispatcher>> captors = touch.captors;
    const std::vector<Ref<Widget>> pressed = touch.pressed;
    // The distance is measured again, because a finger that jumps and lifts in the same frame
    // never went through `MoveTouch`.
    const bool clicks = mayClick && !touch.clickCancelled &&
                        Vector2::Distance(touch.start, touch.position) <= static_cast<float>(Config::clickTolerance);
    // The record is closed before any event, so that listeners see the touch as lifted and a new
    // one may use the slot. The code below works on the copies.
    touch.down = false;
    touch.captors.clear();
    touch.pressed.clear();
    // The end goes to what was pressed, so that a button lets go even when the finger has left it.
    Ref<Widget> pressedTarget;
    for (const Ref<Widget>& widget : pressed)
        if (widget) {
            pressedTarget = widget;
            break;
        }
    SendToCaptorsAndBubble(captors, pressedTarget ? *pressedTarget.get() : target, events::kTouchEnd);
    if (!clicks)
        return;
    // The click goes to the innermost widget that was pressed and is under the finger now.
    const std::vector<Ref<Widget>> under = target.Lineage();
    for (const Ref<Widget>& widget : pressed) {
        // The stage is in every chain, so without this a press on one widget and a release on
        // another would count as a click on the stage.
        if (!widget || widget.get() == this)
            continue;
        // Pressing a button's label and releasing on its icon clicks the button, the first widget
        // that both chains share.
        if (std::find(under.begin(), under.end(), widget) != under.end()) {
            widget->Bubble(events::kClick);
            return;
        }
    }
}

// Captors come first, and each gets the event even if an earlier one stopped it. After that it
// climbs from the target through its parents until stopped.
void Stage::SendToCaptorsAndBubble(std::vector<Ref<EventDispatcher>> captors, Widget& target, std::string_view type) {
    const Ref<Widget> keep(&target);
    const Ref<EventContext> context = NewContext(type, {});
    for (const Ref<EventDispatcher>& captor : captors)
        if (captor)
            captor->Deliver(*context);
    // A captor may have disposed the target, in which case nothing bubbles.
    if (!target.IsAlive())
        return;
    // A stop by a captor does not hold back the widgets, which share the same context.
    context->stopped = false;
    for (const Ref<Widget>& station : target.Lineage()) {
        // A captor on the way up has had the event already and must not get it twice.
        if (!station || std::find(captors.begin(), captors.end(), Ref<EventDispatcher>(station)) != captors.end())
            continue;
        station->Deliver(*context);
        if (context->stopped)
            break;
    }
}

} // namespace Toolkit
