/*
 * Passes script messages on to the engine log and reads counters kept elsewhere. One process-wide
 * listener watches the log: it counts errors from its creation on, and between `CaptureLog` and
 * `TakeLog` it also stores entries as text.
 */
#include "engine/scene/Diagnostics.h"

#include <mutex>

#include "core/Collections.h"
#include "core/Log.h"
#include "engine/scene/Frame.h"
#include "engine/scene/NameLookups.h"

namespace {

class LogWatch {
public:
    static LogWatch& Get() {
        // Never deleted, so the listener outlives static destruction.
        static auto* const watch = new LogWatch;
        return *watch;
    }

    // Swapping the buffer out under the lock serves both callers: `CaptureLog` ignores the result
    // and so drops leftovers, `TakeLog` returns it.
    std::vector<std::string> Restart(bool capture) {
        const std::lock_guard lock(m_mutex);
        m_capturing = capture;
        return std::exchange(m_entries, {});
    }

    std::atomic<int64_t> errors = 0;

private:
    void OnEntry(logging::Severity severity, std::string_view message) {
        // Indexed by the severity's numeric value, so the order must match that enum.
        static constexpr const char* kPrefixes[] = {"[info] ", "[warning] ", "[error] "};
        errors += severity == logging::Severity::Error ? 1 : 0;
        const std::lock_guard lock(m_mutex);
        if (m_capturing)
            m_entries.push_back(kPrefixes[static_cast<int>(severity)] + std::string(message));
    }

    std::mutex m_mutex;
    bool m_capturing = false;
    std::vector<std::string> m_entries;
    // Declared last, so that the mutex and the buffer exist before an entry can arrive.
    logging::Listener m_listener{std::bind_front(&LogWatch::OnEntry, this)};
};

// The lowest possible order puts this ahead of start-up systems with a higher one, so that errors
// they log are counted.
const frame::System kWatchLog(
    frame::Phase::Startup, "log watch", [] { LogWatch::Get(); }, INT32_MIN);

std::string TextOf(const Variant& message) {
    return message.IsNil() ? "nil" : message.ToString();
}

} // namespace

void Debug::Log(const Variant& message) {
    logging::Info(TextOf(message));
}

void Debug::LogWarning(const Variant& message) {
    logging::Warning(TextOf(message));
}

void Debug::LogError(const Variant& message) {
    logging::Error(TextOf(message));
}

int64_t Diagnostics::liveObjects() {
    return lifetime::LiveCount();
}

void Diagnostics::StartObjectCensus() {
    lifetime::StartCensus();
}

std::vector<std::string> Diagnostics::ObjectCensus() {
    std::vector<std::string> lines;
    for (const auto& [name, count] : lifetime::Census())
        lines.push_back(std::to_string(count) + " " + name);
    return lines;
}

int64_t Diagnostics::loggedErrors() {
    return LogWatch::Get().errors;
}

double Diagnostics::lastFrameSeconds() {
    return frame::LastFrameSeconds();
}

int64_t Diagnostics::nameLookups() {
    return lookups::ByName();
}

void Diagnostics::CaptureLog() {
    LogWatch::Get().Restart(true);
}

std::vector<std::string> Diagnostics::TakeLog() {
    return LogWatch::Get().Restart(false);
}
