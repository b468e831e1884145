/*
 * Implements three adapters on one set of helpers, differing in ids, app key, name and tag.
 * InitSDK stores the caller's continuation and sends "Init" through the Android bridge; the host's
 * reply comes back through AndroidHostBridge::Callback to initCallBack, where ReceiveInit runs the
 * continuation, or quits. The adapter's initBackAction is the only state linking request and
 * reply, so a second InitSDK before the reply replaces the first continuation.
 */
#include "host/platform/CS_SdkCn.h"

#include "core/Log.h"
#include "core/Setting.h"
#include "engine/android/PlatformServices.h"
#include "engine/scene/SceneObject.h"
#include "host/platform/AndroidHostBridge.h"
#include "host/platform/internal/SecretText.h"
#include "host/services/links/Links.h"

namespace {

const Setting<std::string> kCnAppKey("sdkAppKeyCn", "");
const Setting<std::string> kCnCpsAppKey("sdkAppKeyCnCps", "");
const Setting<std::string> kCnLyAppKey("sdkAppKeyCnLy", "");
const Setting<std::string> kCrashReportAppId("crashReportAppId", "");

// Lives only for the duration of one SendInit call. The key is held as a reference to its setting,
// so its value is read when the request is built.
struct InitIds {
    const char* logLine;
    const char* appId;
    const char* serverId;
    const Setting<std::string>& appKey;
};

constexpr int kStatusQuit = 0;
constexpr int kStatusReady = 200;

// Requests the bridge object by name on each use, before Ins() is dereferenced, so callers need
// not have set it up.
AndroidHostBridge& Bridge() {
    AndroidHostBridge::GenerateObject("AndroidHostBridge");
    return *AndroidHostBridge::Ins();
}

/// Sends "Init"; the host answers later with "initCallBack".
void SendInit(CS_SdkBase& adapter, const InitIds& ids, const Delegate<void(bool)>& icb) {
    logging::Info(ids.logLine);
    // Set before the request leaves, since the reply handler runs whatever is stored here.
    adapter.initBackAction = icb;
    // A flat list that GetJsonObjectString reads in twos, so each name must be followed directly
    // by its value. A missing entry would shift all the later pairs.
    const Ref<JArray> pairs =
        JArray::Of({"merchant_id", "1", "app_id", ids.appId, "server_id", ids.serverId, "app_key", ids.appKey.Get()});
    Bridge().CallAndroid("Init", CS_SdkBase::GetJsonObjectString(pairs));
}

// The order matters: the reporter is configured, then started with its app id, and only then given
// the exception handler. It runs after a ready status, so earlier failures are not covered by this
// handler.
void StartCrashReports() {
    device::CrashReporter& reporter = device::Crashes();
    reporter.Configure();
    reporter.Initialize(kCrashReportAppId.Get());
    reporter.InstallExceptionHandler();
}

// For example, {"status":200} starts crash reports and passes true, {"status":1} passes false, and
// {"status":0} quits. An empty message is ignored and leaves the continuation waiting.
void ReceiveInit(CS_SdkBase& adapter, const std::string& msg) {
    logging::Info("initCallBack msg = " + platform::HideSecrets(msg));
    if (msg.empty())
        return;
    const Ref<JToken> status = JObject::Parse(msg)->Get("status");
    // A reply without a status counts as 0 and therefore quits the application too.
    const int code = status ? status->ToInt() : kStatusQuit;
    if (code == kStatusQuit) {
        // Dropped before quitting, so a further reply during shutdown cannot run it.
        adapter.initBackAction = nullptr;
        links::QuitApplication();
        return;
    }
    const bool success = code == kStatusReady;
    if (success)
        StartCrashReports();
    if (adapter.initBackAction) {
        // Runs a copy, because the continuation may call InitSDK again and so replace the field
        // during its own run. The field is not cleared, so another reply would run it again.
        const Delegate<void(bool)> action = adapter.initBackAction;
        action(success);
    }
}

// Runs the continuation before returning, without asking the host, so callers must be ready for
// the answer inside their own ShowGameTerms call.
void SucceedAtOnce(const Delegate<void(bool)>& continuation) {
    if (continuation)
        continuation(true);
}

std::string HostChannelId() {
    return Bridge().GetSdkInfoFromAndroid("GetChannelId", "");
}

} // namespace

std::string CS_SdkCn::GetSDKName() {
    return "CS_SdkCn";
}

void CS_SdkCn::InitSDK(const Delegate<void(bool)>& icb) {
    SendInit(*this, {"CN InitSDK", "6500", "5656", kCnAppKey}, icb);
}

void CS_SdkCn::initCallBack(const std::string& msg) {
    ReceiveInit(*this, msg);
}

void CS_SdkCn::ShowGameTerms(const Delegate<void(bool)>& scb) {
    SucceedAtOnce(scb);
}

void CS_SdkCn::Pay(const std::string& json) {
    LogAndParse(json);
}

void CS_SdkCn::Share(const std::string& json) {
    LogAndParse(json);
}

std::string CS_SdkCn::SdkChannelId() {
    return HostChannelId();
}

std::string CS_SdkCn::SdkTag() {
    return "vosacn";
}

// Just logs args, with secrets hidden; the URL and both flags are ignored and no page is opened.
void CS_SdkCn::OpenWebContainer(const std::string&, const std::string& args, bool, bool) {
    logging::Info("args = " + platform::HideSecrets(args));
}

void CS_SdkCn::ShowCustomeServiceWithRoleId(const std::string&, const std::string& args, bool, bool) {
    logging::Info("args = " + platform::HideSecrets(args));
}

void CS_SdkCn::CreateRoleWithRoleName(const std::string& json) {
    LogAndParse(json);
}

void CS_SdkCn::NotifyZoneWithServerId(const std::string& json) {
    LogAndParse(json);
}

bool CS_SdkCn::IsTestFlight() {
    return false;
}

// A fixed answer, like those around it; the host is not asked.
bool CS_SdkCn::IsRealnameAuth() {
    return true;
}

std::string CS_SdkCn::SdkType() {
    return "";
}

std::string CS_SdkCn::SdkVersion() {
    return "";
}

std::string CS_SdkCn::GetUDID() {
    return "";
}

// From here to CloseAccountWithUserInfo, calls are accepted and have no effect, not even a log
// line.
void CS_SdkCn::ShowShareUI() {}

void CS_SdkCn::Geetest() {}

void CS_SdkCn::HeartbeatStart() {}

void CS_SdkCn::HeartbeatStop() {}

void CS_SdkCn::AccountProtect() {}

void CS_SdkCn::DidGetToken(const std::string&) {}

void CS_SdkCn::SetGameOpenUrl(const std::string&, const std::string&, const std::string&) {}

void CS_SdkCn::SetGameOpenUrl(const std::string&) {}

void CS_SdkCn::GetUserInfoWithAccessToken(const std::string&) {}

void CS_SdkCn::ShowUserAgreementWithCpServerArea(const std::string&) {}

void CS_SdkCn::ShowPrivacyPolicyWithCpServerArea(const std::string&) {}

void CS_SdkCn::CloseAccountWithUserInfo(const std::string&) {}

// Derives from CS_SdkBase and not from CS_SdkCn, so Pay and Share keep the empty base bodies and
// log nothing. The same is true of CS_SdkCn_LY.
std::string CS_SdkCn_CPS::GetSDKName() {
    return "CS_SdkCn_CPS";
}

void CS_SdkCn_CPS::InitSDK(const Delegate<void(bool)>& icb) {
    SendInit(*this, {"CN_CPS InitSDK", "6502", "5658", kCnCpsAppKey}, icb);
}

void CS_SdkCn_CPS::initCallBack(const std::string& msg) {
    ReceiveInit(*this, msg);
}

void CS_SdkCn_CPS::ShowGameTerms(const Delegate<void(bool)>& scb) {
    SucceedAtOnce(scb);
}

std::string CS_SdkCn_CPS::SdkChannelId() {
    return HostChannelId();
}

std::string CS_SdkCn_CPS::SdkTag() {
    return "vosacncps";
}

std::string CS_SdkCn_LY::GetSDKName() {
    return "CS_SdkCn_LY";
}

void CS_SdkCn_LY::InitSDK(const Delegate<void(bool)>& icb) {
    // The ids and the key setting belong together per channel; change them as a set.
    SendInit(*this, {"CN_LY InitSDK", "6504", "5660", kCnLyAppKey}, icb);
}

void CS_SdkCn_LY::initCallBack(const std::string& msg) {
    ReceiveInit(*this, msg);
}

void CS_SdkCn_LY::ShowGameTerms(const Delegate<void(bool)>& scb) {
    SucceedAtOnce(scb);
}

std::string CS_SdkCn_LY::SdkChannelId() {
    return HostChannelId();
}

std::string CS_SdkCn_LY::SdkTag() {
    return "vosacnuo";
}
