#pragma once

#include "host/platform/CS_SdkBase.h"

/// The mainland adapter. It is the only family that talks to the host: "Init" goes out with the app's ids and key,
/// and the host's "initCallBack" decides: status 200 is ready, 0 quits, anything else failed.
class CS_SdkCn : public CS_SdkBase {
public:
    std::string GetSDKName() override;
    void InitSDK(const Delegate<void(bool)>& icb) override;
    void initCallBack(const std::string& msg) override;
    void ShowGameTerms(const Delegate<void(bool)>& scb) override;
    void Pay(const std::string& json) override;
    void Share(const std::string& json) override;
    /// What the host answers to "GetChannelId"; empty without a host.
    std::string SdkChannelId() override;
    std::string SdkTag() override;

    void OpenWebContainer(const std::string& url, const std::string& args, bool isFullScreen, bool showToolbar);
    void ShowCustomeServiceWithRoleId(const std::string& url, const std::string& args, bool isFullScreen,
                                      bool showToolbar);
    void CreateRoleWithRoleName(const std::string& json);
    void NotifyZoneWithServerId(const std::string& json);
    bool IsTestFlight();
    bool IsRealnameAuth();
    std::string SdkType();
    std::string SdkVersion();
    std::string GetUDID();
    void ShowShareUI();
    void Geetest();
    void HeartbeatStart();
    void HeartbeatStop();
    void AccountProtect();
    void DidGetToken(const std::string& url);
    void SetGameOpenUrl(const std::string& url, const std::string& shareScheme, const std::string& editorScheme);
    void SetGameOpenUrl(const std::string& url);
    void GetUserInfoWithAccessToken(const std::string& userToken);
    void ShowUserAgreementWithCpServerArea(const std::string& cpServerArea);
    void ShowPrivacyPolicyWithCpServerArea(const std::string& cpServerArea);
    void CloseAccountWithUserInfo(const std::string& gameRoles);
};

/// The mainland adapter of the CPS channel (5): as `CS_SdkCn`, with its own ids and key.
class CS_SdkCn_CPS : public CS_SdkBase {
public:
    std::string GetSDKName() override;
    void InitSDK(const Delegate<void(bool)>& icb) override;
    void initCallBack(const std::string& msg) override;
    void ShowGameTerms(const Delegate<void(bool)>& scb) override;
    std::string SdkChannelId() override;
    std::string SdkTag() override;
};

/// The mainland adapter of the LY channel (10): as `CS_SdkCn`, with its own ids and key.
class CS_SdkCn_LY : public CS_SdkBase {
public:
    std::string GetSDKName() override;
    void InitSDK(const Delegate<void(bool)>& icb) override;
    void initCallBack(const std::string& msg) override;
    void ShowGameTerms(const Delegate<void(bool)>& scb) override;
    std::string SdkChannelId() override;
    std::string SdkTag() override;
};
