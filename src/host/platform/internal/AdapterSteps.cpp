/*
 * Answers init and terms requests on the spot: the continuation is stored as the adapter's back
 * action and RunWithTrue then calls it with true, unless it is empty. AgreeAtOnce stores it only
 * while agreedProtocol is still false.
 */
#include "host/platform/internal/AdapterSteps.h"

#include "core/Log.h"

namespace adaptersteps {

void RunWithTrue(const Delegate<void(bool)>& continuation) {
    if (continuation)
        continuation(true);
}

void InitLocally(CS_SdkBase& adapter, const char* logLine, const Delegate<void(bool)>& icb) {
    logging::Info(logLine);
    adapter.initBackAction = icb;
    RunWithTrue(icb);
}

void AgreeAtOnce(CS_SdkBase& adapter, bool& agreedProtocol, const Delegate<void(bool)>& scb) {
    if (!agreedProtocol) {
        adapter.showTermsBackAction = scb;
        agreedProtocol = true;
    }
    RunWithTrue(scb);
}

void LogEvent(const std::string& key, const std::string& parameters) {
    logging::Info(key + parameters);
}

} // namespace adaptersteps
