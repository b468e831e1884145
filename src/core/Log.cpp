/*
 * Prints an entry to standard error with a severity prefix, then hands the unaltered message to
 * the registered listeners, unless the entry was written from within one. Colour tags become
 * terminal escapes, or are dropped when standard error is not a terminal. One recursive mutex
 * covers the printing, the notification and the list of listeners.
 */
#include "core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <fmt/format.h>

#include "core/HtmlColor.h"
#include "core/Text.h"

namespace logging {
namespace {

constexpr std::string_view OpenTag = "<color=";
constexpr std::string_view CloseTag = "</color>";
// A tag whose '>' lies beyond this many characters is not taken as a tag and prints as plain text.
constexpr size_t LongestOpenTag = 32;
constexpr std::string_view DefaultColor = "\x1B[39m";

struct State {
    /// Recursive, so that a listener may itself log.
    std::recursive_mutex mutex;
    std::vector<Listener*> listeners;
    bool notifying = false;
};

/// Never freed: destructors that run at exit may still log.
State& TheState() {
    static State* const state = new State;
    return *state;
}

std::string_view Prefix(Severity severity) {
    return severity == Severity::Info ? "[info] " : severity == Severity::Warning ? "[warning] " : "[error] ";
}

std::string TerminalColor(std::string_view value) {
    const auto rgba = text::TryParseHtmlColor(text::Replace(value, "\"", ""));
    if (!rgba)
        return std::string(DefaultColor);
    // The alpha byte is dropped: 0xFF8000FF gives 255;128;0.
    return fmt::format("\x1B[38;2;{};{};{}m", *rgba >> 24, *rgba >> 16 & 0xFF, *rgba >> 8 & 0xFF);
}

/// The length of the opening colour tag that `message` starts with, or 0.
size_t OpenTagLength(std::string_view message) {
    // When there is no '>', find gives npos, and adding 1 wraps it to 0.
    return text::StartsWithIgnoreCase(message, OpenTag) ? message.substr(0, LongestOpenTag).find('>') + 1 : 0;
}

// Open colours form a stack, so a closing tag brings back the colour around it.
std::string ResolveColorTags(std::string_view message, bool colored) {
    std::string result;
    std::vector<std::string> open;
    for (size_t at; (at = message.find('<')) != message.npos;) {
        result += message.substr(0, at);
        message.remove_prefix(at);
        if (const size_t length = OpenTagLength(message)) {
            open.push_back(TerminalColor(message.substr(OpenTag.size(), length - OpenTag.size() - 1)));
            message.remove_prefix(length);
        } else if (text::StartsWithIgnoreCase(message, CloseTag)) {
            // A closing tag with no partner is still removed from the text.
            if (!open.empty())
                open.pop_back();
            message.remove_prefix(CloseTag.size());
        } else {
            // Taking the lone '<' out of the input is what lets the loop move on.
            result += '<';
            message.remove_prefix(1);
            continue;
        }
        if (colored)
            result += open.empty() ? DefaultColor : std::string_view(open.back());
    }
    // A tag left open must not colour the lines that follow.
    return result.append(message).append(colored && !open.empty() ? DefaultColor : "");
}

void Print(Severity severity, std::string_view message) {
    const std::string line = fmt::format("{}{}\n", Prefix(severity), ResolveColorTags(message, isatty(STDERR_FILENO)));
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace

void Write(Severity severity, std::string_view message) {
    State& state = TheState();
    const std::scoped_lock lock(state.mutex);
    Print(severity, message);
    // What a listener logs is printed but not passed on, or it would never end.
    if (std::exchange(state.notifying, true))
        return;
    // A listener may register another from its callback, which can reallocate the vector; an index
    // survives that, an iterator would not. An error that Guarded logs comes back through Write
    // while notifying is still set, so it is printed only.
    for (size_t i = 0; i < state.listeners.size(); ++i)
        Guarded([&] { state.listeners[i]->m_onEntry(severity, message); });
    state.notifying = false;
}

Listener::Listener(std::function<void(Severity, std::string_view)> onEntry) : m_onEntry(std::move(onEntry)) {
    const std::scoped_lock lock(TheState().mutex);
    TheState().listeners.push_back(this);
}

Listener::~Listener() {
    // Waits for a notification running on another thread, so that thread is not inside the
    // callback when m_onEntry is destroyed.
    const std::scoped_lock lock(TheState().mutex);
    std::erase(TheState().listeners, this);
}

} // namespace logging
