#pragma once

#include "host/platform/CS_SdkBase.h"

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
