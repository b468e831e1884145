#include "host/platform/CS_SdkJp.h"

#include "core/Log.h"
#include "core/Number.h"
#include "host/platform/UserAgreementUtil.h"
#include "host/platform/internal/SecretText.h"

namespace {

void RunWithTrue(const Delegate<void(bool)>& continuation) {
    if (continuation)
        continuation(true);
}

/// Init of the adapters that need no host: log, keep and succeed.
void InitLocally(CS_SdkBase& adapter, const char* logLine, const Delegate<void(bool)>& icb) {
    logging::Info(logLine);
    adapter.initBackAction = icb;
    RunWithTrue(icb);
}

/// The terms of JP, TW and TW_XY: the first continuation is kept, and each runs at once.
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

} // namespace

bool CS_SdkJp::AgreedProtocol() const {
    return agreedProtocol;
}

std::string CS_SdkJp::GetSDKName() {
    return "CS_SdkJp";
}

void CS_SdkJp::InitSDK(const Delegate<void(bool)>& icb) {
    InitLocally(*this, "JP InitSDK", icb);
}

void CS_SdkJp::initCallBack(const std::string& msg) {
    logging::Info("initCallBack msg = " + msg);
}

void CS_SdkJp::ShowGameTerms(const Delegate<void(bool)>& scb) {
    AgreeAtOnce(*this, agreedProtocol, scb);
}

void CS_SdkJp::showGameTermsCallBack(const std::string& msg) {
    logging::Warning("showGameTermsCallBack msg = " + msg);
}

void CS_SdkJp::Pay(const std::string& json) {
    LogAndParse(json);
}

void CS_SdkJp::Share(const std::string& json) {
    LogAndParse(json);
}

void CS_SdkJp::FirebaseTrackEventKey(const std::string& key, const std::string& parameters) {
    LogEvent(key, parameters);
}

void CS_SdkJp::AdjustTrackEventKey(const std::string& key, const std::string& parameters) {
    LogEvent(key, parameters);
}

void CS_SdkJp::AppsflyerTrackEventKey(const std::string& key, const std::string& parameters) {
    LogEvent(key, parameters);
}

std::string CS_SdkJp::SdkTag() {
    return "vosajp";
}

void CS_SdkJp::CreateRoleWithRoleName(const std::string& json) {
    LogAndParse(json);
}

void CS_SdkJp::NotifyZoneWithServerId(const std::string& json) {
    LogAndParse(json);
}

void CS_SdkJp::OpenUserCenterWithRoleId(const std::string& json) {
    LogAndParse(json);
}

void CS_SdkJp::ShowCustomeServiceWithRoleId(const std::string& json) {
    LogAndParse(json);
}

void CS_SdkJp::QueryHistoryOrdersWithStartTime(const std::string& json) {
    LogAndParse(json);
}

void CS_SdkJp::ShowNoticeWithWebURL(const std::string& webURL) {
    logging::Info("webURL = " + webURL);
}

void CS_SdkJp::ShowUserAgreementWithCpServerArea(const std::string& cpServerArea) {
    logging::Info("cpServerArea = " + cpServerArea);
}

void CS_SdkJp::ShowPrivacyPolicyWithCpServerArea(const std::string& cpServerArea) {
    logging::Info("cpServerArea = " + cpServerArea);
}

void CS_SdkJp::QuestionnaireWithRoleId(const std::string&, const std::string& cpServerId) {
    logging::Info("cpServerId = " + cpServerId);
}

std::string CS_SdkJp::GetUDID() {
    return "";
}

bool CS_SdkJp::GetNightPushEnabled() {
    return false;
}

void CS_SdkJp::SetNightPushEnabled(bool) {}

void CS_SdkJp::RequestIdfaAccess() {}

void CS_SdkJp::SwitchAccount() {}

void CS_SdkJp::GetUserInfoWithAccessToken(const std::string&) {}

std::string CS_SdkTw::GetSDKName() {
    return "CS_SdkTw";
}

void CS_SdkTw::InitSDK(const Delegate<void(bool)>& icb) {
    InitLocally(*this, "TW InitSDK", icb);
}

std::string CS_SdkTw::SdkTag() {
    return "vosatwa";
}

bool CS_SdkTw_XY::AgreedProtocol() const {
    return agreedProtocol;
}

std::string CS_SdkTw_XY::GetSDKName() {
    return "CS_SdkTw_XY";
}

void CS_SdkTw_XY::InitSDK(const Delegate<void(bool)>& icb) {
    InitLocally(*this, "TW_XY InitSDK", icb);
}

void CS_SdkTw_XY::initCallBack(const std::string& msg) {
    logging::Info("initCallBack msg = " + msg);
}

void CS_SdkTw_XY::ShowGameTerms(const Delegate<void(bool)>& scb) {
    AgreeAtOnce(*this, agreedProtocol, scb);
}

void CS_SdkTw_XY::showGameTermsCallBack(const std::string& msg) {
    logging::Info("showGameTermsCallBack msg = " + msg);
}

void CS_SdkTw_XY::FirebaseTrackEventKey(const std::string& key, const std::string& parameters) {
    LogEvent(key, parameters);
}

void CS_SdkTw_XY::AdjustTrackEventKey(const std::string& key, const std::string& parameters) {
    LogEvent(key, parameters);
}

void CS_SdkTw_XY::AppsflyerTrackEventKey(const std::string& key, const std::string& parameters) {
    LogEvent(key, parameters);
}

std::string CS_SdkTw_XY::SdkTag() {
    return "vosatwb";
}

std::string CS_SdkKr::GetSDKName() {
    return "CS_SdkKr";
}

void CS_SdkKr::InitSDK(const Delegate<void(bool)>& icb) {
    RunWithTrue(icb);
}

void CS_SdkKr::ShowGameTerms(const Delegate<void(bool)>& scb) {
    RunWithTrue(scb);
}

std::string CS_SdkKr::SdkTag() {
    return "vdkr";
}

bool CS_SdkEn::AgreedProtocol() const {
    return agreedProtocol;
}

std::string CS_SdkEn::GetSDKName() {
    return "CS_SdkEn";
}

void CS_SdkEn::InitSDK(const Delegate<void(bool)>& icb) {
    InitLocally(*this, "EN InitSDK", icb);
}

void CS_SdkEn::initCallBack(const std::string& msg) {
    logging::Info("initCallBack msg = " + msg);
    if (!msg.empty() && initBackAction) {
        const Delegate<void(bool)> action = initBackAction;
        action(true);
    }
}

void CS_SdkEn::ShowGameTerms(const Delegate<void(bool)>& scb) {
    if (agreedProtocol) {
        RunWithTrue(scb);
        return;
    }
    const Ref<CS_SdkEn> self = this;
    UserAgreementUtil::CheckRead([self, scb] {
        RunWithTrue(scb);
        self->agreedProtocol = true;
    });
}

void CS_SdkEn::Pay(const std::string& json) {
    logging::Info("支付信息 = " + json);
}

void CS_SdkEn::Share(const std::string& json) {
    logging::Info("分享信息 = " + json);
    if (!json.empty())
        JObject::Parse(json);
}

void CS_SdkEn::FirebaseTrackEventKey(const std::string& key, const std::string& parameters) {
    LogEvent(key, parameters);
}

void CS_SdkEn::AppsflyerTrackEventKey(const std::string& key, const std::string& parameters) {
    LogEvent(key, parameters);
}

std::string CS_SdkEn::SdkTag() {
    return "vden";
}

void CS_SdkEn::LoginWithPlatform(const std::string& json) {
    logging::Info("登录信息 = " + platform::HideSecrets(json));
    if (!json.empty())
        JObject::Parse(json);
}

void CS_SdkEn::RegisterAccount(const std::string& json) {
    logging::Info("注册信息 = " + platform::HideSecrets(json));
    if (!json.empty())
        JObject::Parse(json);
}

void CS_SdkEn::BindSocialAccount(const std::string& json) {
    logging::Info("游客绑定账户 = " + json);
    if (!json.empty())
        JObject::Parse(json);
}

void CS_SdkEn::SendRecipientsCustomeService(const std::string& json) {
    logging::Info("发送系统邮件 = " + json);
}

void CS_SdkEn::FacebookTrackEventKey(const std::string& key, const std::string& parameters) {
    LogEvent(key, parameters);
}

void CS_SdkEn::FacebookTrackPurchaseEvent(double purchaseAmount, const std::string& currency) {
    logging::Info(number::ToText(purchaseAmount) + currency);
}

bool CS_SdkEn::ShowApple() {
    return false;
}

std::string CS_SdkEn::GetUDID() {
    return "";
}

void CS_SdkEn::SetAppFlyerDebug(bool) {}

void CS_SdkEn::DelAccount() {}

void CS_SdkEn::WriteOffAccount() {}

void CS_SdkEn::RequestUserInfo() {}

void CS_SdkEn::RequestIdfaAccess() {}

void CS_SdkEn::RefreshToken() {}

void CS_SdkEn::SwitchAccount() {}
