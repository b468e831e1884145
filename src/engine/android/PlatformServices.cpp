/*
 * Holds the process's crash reporter, review client and URL opener, each in a slot that is filled
 * with a desktop default on first use. `Crashes`, `Urls` and `Reviews` lend the current one, and
 * the `Install` overloads replace it. The default reporter and review client just log, while the
 * default opener starts a program.
 */
#include "engine/android/PlatformServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "core/Log.h"
#include "engine/scene/Frame.h"

namespace {

class LoggingCrashReporter final : public device::CrashReporter {
public:
    void Configure() override { logging::Info("crash reporter: configured"); }
    void Initialize(const std::string& applicationId) override {
        logging::Info("crash reporter: initialised for application '" + applicationId + "'");
    }
    void InstallExceptionHandler() override { logging::Info("crash reporter: exception handler installed"); }
    void SetCustomLog(const std::string& key, const std::string& value) override {
        logging::Info("crash reporter: " + key + " = " + value);
    }
};

class LoggingReviewClient final : public device::ReviewClient {
public:
    void RequestReviewFlow(Done done) override {
        logging::Info("review client: review flow requested");
        // `done` is moved into a posted task instead of being called here, and gets an empty value
        // as its result.
        frame::Post([done = std::move(done)] { done({}); });
    }
    void LaunchReviewFlow(const std::shared_ptr<void>&, Done done) override {
        logging::Info("review client: review flow launched");
        frame::Post([done = std::move(done)] { done({}); });
    }
};

/// The desktop's opener, "xdg-open", gets the URL as its one argument: no shell sees it.
class DesktopUrlOpener final : public device::UrlOpener {
public:
    void Open(const std::string& url) override {
        logging::Info("open URL: " + url);
        std::string program = "xdg-open";
        // The list must end with a null pointer, and its first entry is by custom the program's
        // own name.
        char* arguments[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
        pid_t child = 0;
        // Searches the PATH and returns an error number, not -1; zero means the child was started.
        if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
            logging::Warning("cannot open the URL: there is no " + program);
            return;
        }
        // Waiting collects the ended child, which would otherwise remain as a zombie. A detached
        // thread does it, so the caller is not held up while the program runs.
        std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    }
};

// Returns the slot itself, not the object, so that `Install` can assign to it. The static is built
// on the first call.
std::unique_ptr<device::UrlOpener>& TheOpener() {
    static std::unique_ptr<device::UrlOpener> opener = std::make_unique<DesktopUrlOpener>();
    return opener;
}

std::unique_ptr<device::CrashReporter>& TheReporter() {
    static std::unique_ptr<device::CrashReporter> reporter = std::make_unique<LoggingCrashReporter>();
    return reporter;
}

std::unique_ptr<device::ReviewClient>& TheClient() {
    static std::unique_ptr<device::ReviewClient> client = std::make_unique<LoggingReviewClient>();
    return client;
}

} // namespace

device::CrashReporter& device::Crashes() {
    return *TheReporter();
}

device::UrlOpener& device::Urls() {
    return *TheOpener();
}

device::ReviewClient& device::Reviews() {
    return *TheClient();
}

// Null brings the default back. The previous reporter is destroyed here, so a reference from
// `Crashes` must not be kept across this call.
void device::Install(std::unique_ptr<CrashReporter> reporter) {
    TheReporter() = reporter ? std::move(reporter) : std::make_unique<LoggingCrashReporter>();
}

void device::Install(std::unique_ptr<ReviewClient> client) {
    TheClient() = client ? std::move(client) : std::make_unique<LoggingReviewClient>();
}

void device::Install(std::unique_ptr<UrlOpener> opener) {
    TheOpener() = opener ? std::move(opener) : std::make_unique<DesktopUrlOpener>();
}
