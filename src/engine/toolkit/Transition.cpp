#include "engine/toolkit/Transition.h"

#include "core/Error.h"
#include "core/Log.h"
#include "engine/math/Color.h"
#include "engine/toolkit/Panel.h"

namespace Toolkit {
namespace {

Variant ValueOf(Widget& widget, TransitionItemKind kind, const FieldInfo* property) {
    switch (kind) {
    case TransitionItemKind::Move:
        return Variant(widget.position());
    case TransitionItemKind::Size:
        return Variant(widget.size());
    case TransitionItemKind::Scale:
        return Variant(widget.scale());
    case TransitionItemKind::Pivot:
        return Variant(widget.pivot());
    case TransitionItemKind::Property:
        return property ? property->Get(&widget) : Variant();
    default:
        return {};
    }
}

void SetValue(Widget& widget, TransitionItemKind kind, const FieldInfo* property, const Variant& value) {
    switch (kind) {
    case TransitionItemKind::Move:
        widget.set_position(value.As<Vector2>());
        break;
    case TransitionItemKind::Size:
        widget.set_size(value.As<Vector2>());
        break;
    case TransitionItemKind::Scale:
        widget.set_scale(value.As<Vector2>());
        break;
    case TransitionItemKind::Pivot:
        widget.SetPivot(value.As<Vector2>().x, value.As<Vector2>().y);
        break;
    case TransitionItemKind::Property:
        if (property)
            property->Set(&widget, value);
        break;
    default:
        break;
    }
}

/// Numbers, vectors and colours go between; anything else changes at the end.
Variant Between(const Variant& from, const Variant& to, float share) {
    if (from.IsNumber() && to.IsNumber())
        return Variant(static_cast<float>(from.ToDouble() + (to.ToDouble() - from.ToDouble()) * share));
    if (const Vector2* a = from.TryStruct<Vector2>())
        if (const Vector2* b = to.TryStruct<Vector2>())
            return Variant(Vector2::LerpUnclamped(*a, *b, share));
    if (const Color* a = from.TryStruct<Color>())
        if (const Color* b = to.TryStruct<Color>())
            return Variant(Color::LerpUnclamped(*a, *b, share));
    return share >= 1.0f ? to : from;
}

} // namespace

void TransitionItem::Show(float transitionTime) {
    const Ref<Widget> widget = m_target.Lock();
    if (!widget || kind == TransitionItemKind::Mark || transitionTime < time)
        return;
    if (m_start.IsNil())
        m_start = m_from.IsNil() ? ValueOf(*widget, kind, m_property) : m_from;
    const float share =
        duration > 0 ? Tweens::Evaluate(m_ease, Mathf::Min(transitionTime - time, duration), duration) : 1.0f;
    SetValue(*widget, kind, m_property, Between(m_start, m_to, share));
    m_finished = transitionTime >= time + duration;
}

float Transition::totalDuration() const {
    float total = 0.0f;
    for (const Ref<TransitionItem>& item : m_items)
        total = Mathf::Max(total, item->time + item->duration);
    return total;
}

bool Transition::playing() const {
    return m_clock && m_clock->isRunning();
}

void Transition::set_ignoreEngineTimeScale(bool value) {
    m_ignoreEngineTimeScale = value;
    if (m_clock)
        m_clock->SetIgnoreEngineTimeScale(value);
}

void Transition::Play(int times, float delay, const Action& onComplete) {
    Play(times, delay, 0.0f, -1.0f, onComplete);
}

void Transition::Play(int times, float delay, float startTime, float endTime, const Action& onComplete) {
    Stop(false, false);
    m_roundsLeft = times == 0 ? 1 : times;
    m_onComplete = onComplete;
    m_startTime = Mathf::Max(startTime, 0.0f);
    m_endTime = endTime < 0 ? totalDuration() : Mathf::Max(endTime, m_startTime);
    StartRound(delay);
}

void Transition::Stop(bool setToComplete, bool processCallback) {
    if (!playing())
        return;
    const Ref<Transition> self(this);
    const Ref<Tweener> clock = m_clock;
    m_clock = nullptr;
    clock->Kill(false);
    if (setToComplete)
        Show(m_endTime, false);
    const Action callback = std::exchange(m_onComplete, nullptr);
    if (processCallback && callback)
        logging::Guarded([&] { callback(); });
}

void Transition::SetAutoPlay(bool value, int times, float delay) {
    autoPlay = value;
    autoPlayTimes = times;
    autoPlayDelay = delay;
    const Ref<Panel> panel = owner();
    if (!panel || !panel->onStage())
        return;
    if (value)
        Play(times, delay);
    else
        Stop(true, false);
}

void Transition::SetHook(std::string_view label, const Action& hook) {
    for (const Ref<TransitionItem>& item : m_items)
        if (item->label == label) {
            item->m_hook = hook;
            return;
        }
    throw ArgumentError("the transition " + name + " has no label " + std::string(label));
}

void Transition::StartRound(float delay) {
    for (const Ref<TransitionItem>& item : m_items) {
        item->m_begun = item->time < m_startTime;
        item->m_finished = false;
        item->m_start = Variant();
    }
    const float length = m_endTime - m_startTime;
    m_clock = Tweens::To(m_startTime, m_endTime, length);
    m_clock->SetEase(EaseType::Linear).SetDelay(delay).SetIgnoreEngineTimeScale(m_ignoreEngineTimeScale);
    m_clock->SetTarget(Variant(Ref<Transition>(this)));
    const Weak<Transition> self(this);
    const Ref<Tweener> clock = m_clock;
    m_clock->apply = [self](Tweener& running) {
        if (const Ref<Transition> transition = self.Lock())
            transition->OnTick(running);
    };
    m_clock->onCompleteWithTweener = [self](Tweener& running) {
        const Ref<Transition> transition = self.Lock();
        if (!transition || transition->m_clock.get() != &running)
            return;
        transition->m_clock = nullptr;
        if (transition->m_roundsLeft > 0)
            --transition->m_roundsLeft;
        if (transition->m_roundsLeft != 0) {
            transition->StartRound(0.0f);
            return;
        }
        const Action callback = std::exchange(transition->m_onComplete, nullptr);
        if (callback)
            callback();
    };
    if (delay <= 0)
        ShowFirstFrame();
}

void Transition::OnTick(Tweener& clock) {
    if (m_clock.get() != &clock)
        return;
    Show(clock.value.x, true);
}

void Transition::ShowFirstFrame() {
    Show(m_startTime, true);
}

bool Transition::Show(float time, bool callHooks) {
    const Ref<Transition> self(this);
    const Ref<Tweener> clock = m_clock;
    const std::vector<Ref<TransitionItem>> items = m_items;
    for (const Ref<TransitionItem>& item : items) {
        if (item->time > time)
            break;
        item->Show(time);
        if (!callHooks || item->m_begun)
            continue;
        item->m_begun = true;
        if (item->m_hook) {
            const Action hook = item->m_hook;
            logging::Guarded([&] { hook(); });
            // The hook may have stopped, replayed or disposed all of it.
            if (!IsAlive() || m_clock != clock)
                return false;
        }
    }
    return true;
}

void Transition::Dispose() {
    Stop(false, false);
    for (const Ref<TransitionItem>& item : m_items)
        item->m_hook = nullptr;
    m_onComplete = nullptr;
    MarkDestroyed();
}

} // namespace Toolkit
