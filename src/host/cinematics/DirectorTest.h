#pragma once

#include "engine/animation/Animator.h"
#include "engine/timeline/TimelineDirector.h"
#include "host/cinematics/DialogPanel.h"

/// Wires a timeline's signals to the two dialog panels and to a character's animator triggers.
class DirectorTest : public Behaviour {
public:
    /// The timeline player on its own object, from the start on.
    Ref<TimelineDirector> director;
    Ref<DialogPanel> panel;
    Ref<AutoDialogPanel> autoPanel;
    std::string signalName;
    List<Ref<AutoDialogData>> autoDialogs;
    Ref<Animator> roleAnimator;
    /// The next entry of `autoDialogs` that "auto_dialog" shows.
    int autoIndex = 0;

    /// "auto_dialog" shows the next timed line without a finish callback, "auto_dialog_hide" hides the timed panel.
    void OnSignal(const std::string& signal);
    /// Sets the animator trigger of that name.
    void OnRoleSignal(const std::string& signal);

protected:
    void Start() override;
    bool OnMessage(std::string_view message, const Variant& argument) override;
};

/// A timeline marker that asks to be reported once a playback; it has no identifier.
class CustomNotification : public TimelineMarker {
public:
    PROPERTY int notificationFlags() const override;
    /// A marker of this kind carries no identifier, so asking for one is an error rather than an empty answer that
    /// could match another marker's.
    PROPERTY std::string id() const override;
};

/// Takes the timeline's notifications and does nothing with them.
class CustomReceiver : public Behaviour, public ITimelineReceiver {
public:
    void OnNotify(TimelineDirector& origin, TimelineMarker& marker) override;
};
