/*
 * Turns messages named "OnSignal" and "OnRoleSignal" into dialog lines and animator triggers.
 * `OnMessage` converts the argument to text and passes it to the matching handler, which logs it
 * before acting. The marker and the receiver further down are independent of that path.
 */
#include "host/cinematics/DirectorTest.h"

#include "core/Log.h"
#include "engine/scene/SceneObject.h"

void DirectorTest::OnSignal(const std::string& signal) {
    logging::Info("DirectorTest signal: " + signal);
    signalName = signal;
    if (signal == "auto_dialog") {
        // The index advances only when a line is really handed to the panel, so a signal without a
        // panel uses up no entry. With two entries, the third "auto_dialog" shows nothing.
        if (autoDialogs && autoIndex >= 0 && autoIndex < static_cast<int>(autoDialogs.items().size()) && autoPanel)
            autoPanel->Show(autoDialogs[autoIndex++], nullptr);
    } else if (signal == "auto_dialog_hide") {
        if (autoPanel)
            autoPanel->Hide();
    }
}

void DirectorTest::OnRoleSignal(const std::string& signal) {
    logging::Info("DirectorTest role signal: " + signal);
    if (roleAnimator)
        roleAnimator->SetTrigger(signal);
}

void DirectorTest::Start() {
    director = GetComponent<TimelineDirector>();
}

// Returns true only for the two names handled here, whether or not the handler found anything to
// act on.
bool DirectorTest::OnMessage(std::string_view message, const Variant& argument) {
    if (message == "OnSignal")
        OnSignal(argument.ToString());
    else if (message == "OnRoleSignal")
        OnRoleSignal(argument.ToString());
    else
        return false;
    return true;
}

int CustomNotification::notificationFlags() const {
    return static_cast<int>(NotificationFlags::Once);
}

std::string CustomNotification::id() const {
    throw Error("CustomNotification has no identifier: CustomNotification.id is not implemented");
}

void CustomReceiver::OnNotify(TimelineDirector& /*origin*/, TimelineMarker& /*marker*/) {}
