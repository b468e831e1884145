/*
 * Holds the program-wide state for focus, pause and the exit request, and passes focus and pause
 * changes on to the behaviours.
 */
#include "engine/scene/Application.h"

#include "core/Setting.h"
#include "engine/scene/internal/FrameLists.h"

namespace {

const Setting<std::string> kPlatform("platform", "Android");

bool focused = true;
bool isPaused = false;
std::optional<int> exitRequest;

} // namespace

std::string Application::temporaryCachePath() {
    return launch.cachePath.empty() ? launch.dataPath + ".cache" : launch.cachePath;
}

std::string Application::platform() {
    return kPlatform.Get();
}

bool Application::isFocused() {
    return focused;
}

void Application::Quit(int exitCode) {
    // The first request wins: `Quit(2)` followed by `Quit(0)` leaves 2.
    if (!exitRequest)
        exitRequest = exitCode;
}

std::optional<int> Application::requestedExitCode() {
    return exitRequest;
}

void Application::ForgetExitRequest() {
    exitRequest.reset();
}

void Application::NotifyFocus(bool hasFocus) {
    // The new state is stored before the callbacks run, and a repeated report sends nothing.
    if (std::exchange(focused, hasFocus) != hasFocus)
        BehaviourLists::SendFocus(hasFocus);
}

void Application::NotifyPause(bool paused) {
    if (std::exchange(isPaused, paused) != paused)
        BehaviourLists::SendPause(paused);
}
