#include "engine/android/PlatformServices.h"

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
        frame::Post([done = std::move(done)] { done({}); });
    }
    void LaunchReviewFlow(const std::shared_ptr<void>&, Done done) override {
        logging::Info("review client: review flow launched");
        frame::Post([done = std::move(done)] { done({}); });
    }
};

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

device::ReviewClient& device::Reviews() {
    return *TheClient();
}

void device::Install(std::unique_ptr<CrashReporter> reporter) {
    TheReporter() = reporter ? std::move(reporter) : std::make_unique<LoggingCrashReporter>();
}

void device::Install(std::unique_ptr<ReviewClient> client) {
    TheClient() = client ? std::move(client) : std::make_unique<LoggingReviewClient>();
}
