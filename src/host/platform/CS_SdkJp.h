/*
 * Declares the adapter whose init and terms need no answer from outside, and which CS_SdkTw
 * extends by overriding the name, init and tag. SdkManager holds it as a CS_SdkBase and reaches
 * the overrides through that type; the methods after SdkTag are not marked as overrides.
 */
#pragma once

#include "host/platform/CS_SdkBase.h"

/// The adapter of Japan. Init and terms complete inside the call; most operations only write a log line.
class CS_SdkJp : public CS_SdkBase {
public:
    // Starts false for each adapter object; ShowGameTerms passes it to the shared agreement step.
    READONLY bool agreedProtocol = false;
    PROPERTY bool AgreedProtocol() const;

    std::string GetSDKName() override;
    void InitSDK(const Delegate<void(bool)>& icb) override;
    // Logs the message only; it does not continue init.
    void initCallBack(const std::string& msg) override;
    /// Keeps the first continuation and runs each one with true at once.
    void ShowGameTerms(const Delegate<void(bool)>& scb) override;
    void showGameTermsCallBack(const std::string& msg) override;
    void Pay(const std::string& json) override;
    void Share(const std::string& json) override;
    void FirebaseTrackEventKey(const std::string& key, const std::string& parameters) override;
    void AdjustTrackEventKey(const std::string& key, const std::string& parameters) override;
    void AppsflyerTrackEventKey(const std::string& key, const std::string& parameters) override;
    // CS_SdkTw must keep its own override, or it would report Japan's tag.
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
    // Empty in this adapter, so callers must accept a missing id.
    std::string GetUDID();
    bool GetNightPushEnabled();
    void SetNightPushEnabled(bool enabled);
    void RequestIdfaAccess();
    void SwitchAccount();
    void GetUserInfoWithAccessToken(const std::string& userToken);
};
