#pragma once

#include "core/Collections.h"
#include "engine/toolkit/Tweener.h"
#include "engine/toolkit/Widget.h"

namespace Toolkit {

enum class TransitionItemKind {
    Move = 0,
    Size = 1,
    Scale = 2,
    Pivot = 3,
    /// Any other property.
    Property = 4,
    /// A point in time that only carries a label.
    Mark = 5,
};

/// One change of one property in a transition.
class TransitionItem : public RefCounted {
public:
    READONLY TransitionItemKind kind = TransitionItemKind::Mark;
    /// Seconds from the transition's start.
    READONLY float time = 0.0f;
    READONLY float duration = 0.0f;
    READONLY std::string label;

    PROPERTY Ref<Widget> target() const { return m_target.Lock(); }

private:
    friend class ItemBuilder;
    friend class Transition;

    void Show(float transitionTime);

    Weak<Widget> m_target;
    const FieldInfo* m_property = nullptr;
    /// Nil to start from the value that the target has then.
    Variant m_from;
    Variant m_to;
    Variant m_start;
    EaseType m_ease = EaseType::QuadOut;
    Action m_hook;
    bool m_begun = false;
    bool m_finished = false;
};

/// An authored animation of a panel and its children. A hook may stop it, replay it or dispose the panel.
class Transition : public RefCounted {
public:
    READONLY std::string name;
    /// It plays whenever its owner joins the stage.
    READONLY bool autoPlay = false;
    READONLY int autoPlayTimes = 1;
    READONLY float autoPlayDelay = 0.0f;

    PROPERTY Ref<Panel> owner() const { return m_owner.Lock(); }
    /// In the order of their times.
    PROPERTY std::vector<Ref<TransitionItem>> items() const { return m_items; }
    PROPERTY float totalDuration() const;
    PROPERTY bool playing() const;
    PROPERTY bool ignoreEngineTimeScale() const { return m_ignoreEngineTimeScale; }
    PROPERTY void set_ignoreEngineTimeScale(bool value);

    /// Negative `times` is for ever. Without a delay the first frame shows at once. A run under way is dropped.
    void Play(int times = 1, float delay = 0.0f, const Action& onComplete = nullptr);
    /// Plays a part; a negative `endTime` is the end. Hooks before `startTime` are not called.
    void Play(int times, float delay, float startTime, float endTime, const Action& onComplete);
    void Stop(bool setToComplete = true, bool processCallback = false);
    /// Starts or stops it, too, when the owner is on the stage.
    void SetAutoPlay(bool value, int times = 1, float delay = 0.0f);
    /// Calls `hook` when the item with the label begins. Throws `ArgumentError` when there is none.
    void SetHook(std::string_view label, const Action& hook);

private:
    friend class ItemBuilder;
    friend class Panel;

    void StartRound(float delay);
    void OnTick(Tweener& clock);
    void ShowFirstFrame();
    /// False when a hook has ended this run.
    bool Show(float time, bool callHooks);
    void Dispose();

    Weak<Panel> m_owner;
    std::vector<Ref<TransitionItem>> m_items;
    Ref<Tweener> m_clock;
    Action m_onComplete;
    int m_roundsLeft = 0;
    float m_startTime = 0.0f;
    float m_endTime = 0.0f;
    bool m_ignoreEngineTimeScale = true;
};

} // namespace Toolkit
