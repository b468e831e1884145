#pragma once

#include <exception>
#include <functional>
#include <string_view>

/// The engine log: a line an entry on standard error. Any thread may write to it.
namespace logging {

enum class Severity { Info, Warning, Error };

void Write(Severity severity, std::string_view message);

inline void Info(std::string_view message) {
    Write(Severity::Info, message);
}
inline void Warning(std::string_view message) {
    Write(Severity::Warning, message);
}
inline void Error(std::string_view message) {
    Write(Severity::Error, message);
}

/// Runs `action` and logs the error that it throws, so that the caller goes on. False after an error.
template <class Action>
bool Guarded(Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        Error(error.what());
        return false;
    }
}

/// Sees every entry, as it was written, for as long as it exists. It is called under the log's lock.
class Listener {
public:
    explicit Listener(std::function<void(Severity, std::string_view)> onEntry);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    friend void Write(Severity, std::string_view);
    std::function<void(Severity, std::string_view)> m_onEntry;
};

} // namespace logging
