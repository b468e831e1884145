#pragma once

#include "host/platform/CS_SdkBase.h"

/// The adapter of Japan. Init and terms complete inside the call; most operations only write a log line.
class CS_SdkJp : public CS_SdkBase {
public:
    READONLY bool agreedProtocol = false;
    PROPERTY bool AgreedProtocol() const;

    std::string GetSDKName() override;
    void InitSDK(const Delegate<void(bool)>& icb) override;
    void initCallBack(const std::string& msg) override;
    /// Keeps the first continuation and runs each one with true at once.
    void ShowGameTerms(const Delegate<void(bool)>& scb) override;
    void showGameTermsCallBack(const std::string& msg) override;
    void Pay(const std::string& json) override;
    void Share(const std::string& json) override;
    void FirebaseTrackEventKey(const std::string& key, const std::string& parameters) override;
    void AdjustTrackEventKey(const std::string& key, const std::string& parameters) override;
    void AppsflyerTrackEventKey(const std::string& key, const std::string& parameters) override;
    std::string SdkTag() override;

    void CreateRoleWithRoleName(const std::string& json);
    void NotifyZoneWithServerId(const std::string& json);
    void OpenUserCenterWithRoleId(const std::string& json);
    void ShowCustomeServiceWithRoleId(const std::string& json);
    void QueryHistoryOrdersWithStartTime(const std::string& json);
    void ShowNoticeWithWebURL(const std::string& webURL);
    void ShowUserAgreementWithCpServerArea(const std::string& cpServerArea);
    void ShowPrivacyPolicyWithCpServerArea(const std::string& cpServerArea);
    void QuestionnaireWithRoleId(const std::string& roleId, const std::string& cpServerId);
    std::string GetUDID();
    bool GetNightPushEnabled();
    void SetNightPushEnabled(bool enabled);
    void RequestIdfaAccess();
    void SwitchAccount();
    void GetUserInfoWithAccessToken(const std::string& userToken);
};

/// The adapter of Taiwan; it behaves as Japan's.
class CS_SdkTw : public CS_SdkJp {
public:
    std::string GetSDKName() override;
    void InitSDK(const Delegate<void(bool)>& icb) override;
    std::string SdkTag() override;
};

/// The adapter of Taiwan's XY channel (210): as Japan's for init, terms and tracking, the base for the rest.
class CS_SdkTw_XY : public CS_SdkBase {
public:
    READONLY bool agreedProtocol = false;
    PROPERTY bool AgreedProtocol() const;

    std::string GetSDKName() override;
    void InitSDK(const Delegate<void(bool)>& icb) override;
    void initCallBack(const std::string& msg) override;
    void ShowGameTerms(const Delegate<void(bool)>& scb) override;
    /// As Japan's, at info level.
    void showGameTermsCallBack(const std::string& msg) override;
    void FirebaseTrackEventKey(const std::string& key, const std::string& parameters) override;
    void AdjustTrackEventKey(const std::string& key, const std::string& parameters) override;
    void AppsflyerTrackEventKey(const std::string& key, const std::string& parameters) override;
    std::string SdkTag() override;
};

/// The adapter of Korea: init and terms succeed at once, everything else is the base's.
class CS_SdkKr : public CS_SdkBase {
public:
    std::string GetSDKName() override;
    void InitSDK(const Delegate<void(bool)>& icb) override;
    void ShowGameTerms(const Delegate<void(bool)>& scb) override;
    std::string SdkTag() override;
};

/// The adapter of the English-speaking region. Its game terms are the user agreement and the privacy policy.
class CS_SdkEn : public CS_SdkBase {
public:
    READONLY bool agreedProtocol = false;
    PROPERTY bool AgreedProtocol() const;

    std::string GetSDKName() override;
    void InitSDK(const Delegate<void(bool)>& icb) override;
    /// A message that is not empty runs the stored continuation with true.
    void initCallBack(const std::string& msg) override;
    /// At once once agreed; otherwise after both agreement texts are accepted.
    void ShowGameTerms(const Delegate<void(bool)>& scb) override;
    void Pay(const std::string& json) override;
    void Share(const std::string& json) override;
    void FirebaseTrackEventKey(const std::string& key, const std::string& parameters) override;
    void AppsflyerTrackEventKey(const std::string& key, const std::string& parameters) override;
    std::string SdkTag() override;

    /// The log line leaves out the request's password.
    void LoginWithPlatform(const std::string& json);
    void RegisterAccount(const std::string& json);
    void BindSocialAccount(const std::string& json);
    void SendRecipientsCustomeService(const std::string& json);
    void FacebookTrackEventKey(const std::string& key, const std::string& parameters);
    void FacebookTrackPurchaseEvent(double purchaseAmount, const std::string& currency);
    bool ShowApple();
    std::string GetUDID();
    void SetAppFlyerDebug(bool isDebug);
    void DelAccount();
    void WriteOffAccount();
    void RequestUserInfo();
    void RequestIdfaAccess();
    void RefreshToken();
    void SwitchAccount();
};
