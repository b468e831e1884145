/*
 * Finishes the game terms inside the call and reduces payment, sharing, role and tracking requests
 * to a log step. JSON requests go through the inherited LogAndParse, tracking calls through
 * adaptersteps::LogEvent, and plain text arguments are logged directly. The two callbacks only
 * log, so no boot step continues from them. CS_SdkTw inherits what it does not override, so a
 * change here usually changes Taiwan too.
 */
#include "host/platform/CS_SdkJp.h"

#include "core/Log.h"
#include "host/platform/internal/AdapterSteps.h"
#include "host/platform/internal/SecretText.h"

bool CS_SdkJp::AgreedProtocol() const {
    return agreedProtocol;
}

std::string CS_SdkJp::GetSDKName() {
    return "CS_SdkJp";
}

void CS_SdkJp::InitSDK(const Delegate<void(bool)>& icb) {
    adaptersteps::InitLocally(*this, "JP InitSDK", icb);
}

// Unlike in CS_SdkEn, a message here does not run the init continuation.
void CS_SdkJp::initCallBack(const std::string& msg) {
    logging::Info("initCallBack msg = " + platform::HideSecrets(msg));
}

void CS_SdkJp::ShowGameTerms(const Delegate<void(bool)>& scb) {
    adaptersteps::AgreeAtOnce(*this, agreedProtocol, scb);
}

// Logged as a warning: ShowGameTerms runs its continuation by itself, so nothing waits for this
// message.
void CS_SdkJp::showGameTermsCallBack(const std::string& msg) {
    logging::Warning("showGameTermsCallBack msg = " + platform::HideSecrets(msg));
}

void CS_SdkJp::Pay(const std::string& json) {
    LogAndParse(json);
}

void CS_SdkJp::Share(const std::string& json) {
    LogAndParse(json);
}

// SdkManager::CheckTrackEvent adds a prefix before calling, so the launch event arrives as
// "G_open".
void CS_SdkJp::FirebaseTrackEventKey(const std::string& key, const std::string& parameters) {
    adaptersteps::LogEvent(key, parameters);
}

// CheckTrackEvent does not send its events here.
void CS_SdkJp::AdjustTrackEventKey(const std::string& key, const std::string& parameters) {
    adaptersteps::LogEvent(key, parameters);
}

// The launch event arrives here as "af_open".
void CS_SdkJp::AppsflyerTrackEventKey(const std::string& key, const std::string& parameters) {
    adaptersteps::LogEvent(key, parameters);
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

// Only the server id is logged; the role id is ignored.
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
