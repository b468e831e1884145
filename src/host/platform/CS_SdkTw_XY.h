#pragma once

#include "host/platform/CS_SdkBase.h"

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
