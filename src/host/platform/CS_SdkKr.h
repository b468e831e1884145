#pragma once

#include "host/platform/CS_SdkBase.h"

/// The adapter of Korea: init and terms succeed at once, everything else is the base's.
class CS_SdkKr : public CS_SdkBase {
public:
    std::string GetSDKName() override;
    void InitSDK(const Delegate<void(bool)>& icb) override;
    void ShowGameTerms(const Delegate<void(bool)>& scb) override;
    std::string SdkTag() override;
};
