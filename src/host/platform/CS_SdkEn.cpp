/*
 * Starts init through the shared local step, holds the boot at the game terms and answers most
 * other requests with a log line. ShowGameTerms goes through UserAgreementUtil until the terms are
 * agreed, then remembers that in agreedProtocol for this object. Request texts pass through
 * HideSecrets before they are logged, and the tracking calls with a key share one logging step.
 */
#include "host/platform/CS_SdkEn.h"

#include "core/Log.h"
#include "core/Number.h"
#include "host/platform/UserAgreementUtil.h"
#include "host/platform/internal/AdapterSteps.h"
#include "host/platform/internal/SecretText.h"

bool CS_SdkEn::AgreedProtocol() const {
    return agreedProtocol;
}

std::string CS_SdkEn::GetSDKName() {
    return "CS_SdkEn";
}

void CS_SdkEn::InitSDK(const Delegate<void(bool)>& icb) {
    adaptersteps::InitLocally(*this, "EN InitSDK", icb);
}

void CS_SdkEn::initCallBack(const std::string& msg) {
    logging::Info("initCallBack msg = " + platform::HideSecrets(msg));
    // Only emptiness is tested, so a text such as "0" also continues with true.
    if (!msg.empty() && initBackAction) {
        // The copy keeps the continuation alive while it runs, even if it replaces initBackAction.
        const Delegate<void(bool)> action = initBackAction;
        action(true);
    }
}

void CS_SdkEn::ShowGameTerms(const Delegate<void(bool)>& scb) {
    if (agreedProtocol) {
        adaptersteps::RunWithTrue(scb);
        return;
    }
    // Held by the callback so the adapter outlives the wait for the agreement panel.
    const Ref<CS_SdkEn> self = this;
    UserAgreementUtil::CheckRead([self, scb] {
        // The flag is still false while a first continuation runs; it turns true only afterwards.
        adaptersteps::RunWithTrue(scb);
        self->agreedProtocol = true;
    });
}

void CS_SdkEn::Pay(const std::string& json) {
    logging::Info("支付信息 = " + platform::HideSecrets(json));
}

void CS_SdkEn::Share(const std::string& json) {
    logging::Info("分享信息 = " + platform::HideSecrets(json));
    // Empty text is skipped, as it holds no JSON to parse; the parsed object is not kept.
    if (!json.empty())
        JObject::Parse(json);
}

void CS_SdkEn::FirebaseTrackEventKey(const std::string& key, const std::string& parameters) {
    adaptersteps::LogEvent(key, parameters);
}

void CS_SdkEn::AppsflyerTrackEventKey(const std::string& key, const std::string& parameters) {
    adaptersteps::LogEvent(key, parameters);
}

std::string CS_SdkEn::SdkTag() {
    return "vden";
}

// The request can carry a password, so the text must go through HideSecrets before it reaches the
// log.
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
    logging::Info("游客绑定账户 = " + platform::HideSecrets(json));
    if (!json.empty())
        JObject::Parse(json);
}

void CS_SdkEn::SendRecipientsCustomeService(const std::string& json) {
    logging::Info("发送系统邮件 = " + platform::HideSecrets(json));
}

void CS_SdkEn::FacebookTrackEventKey(const std::string& key, const std::string& parameters) {
    adaptersteps::LogEvent(key, parameters);
}

// Amount and currency are joined without a separator.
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
