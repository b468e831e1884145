#pragma once

#include <functional>
#include <memory>
#include <string>

/// Services of the phone that are not reached through Java calls. Off the phone, each only logs what it is asked.
/// Main thread only.
namespace device {

/// The crash-report SDK.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;

    virtual void Configure() = 0;
    virtual void Initialize(const std::string& applicationId) = 0;
    virtual void InstallExceptionHandler() = 0;
    /// Attaches an entry to later reports.
    virtual void SetCustomLog(const std::string& key, const std::string& value) = 0;
};

/// The store's in-app review service. A request completes on a later frame.
class ReviewClient {
public:
    /// Empty `error` for success; `info` is what a launch needs.
    struct Result {
        std::string error;
        std::shared_ptr<void> info;
    };
    using Done = std::function<void(const Result&)>;

    virtual ~ReviewClient() = default;

    virtual void RequestReviewFlow(Done done) = 0;
    virtual void LaunchReviewFlow(const std::shared_ptr<void>& info, Done done) = 0;
};

/// Opens a web page or a store page in the system's browser or store.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    virtual void Open(const std::string& url) = 0;
};

CrashReporter& Crashes();
UrlOpener& Urls();
ReviewClient& Reviews();
/// Each replaces the service; null puts the logging one back.
void Install(std::unique_ptr<CrashReporter> reporter);
void Install(std::unique_ptr<ReviewClient> client);
void Install(std::unique_ptr<UrlOpener> opener);

} // namespace device
