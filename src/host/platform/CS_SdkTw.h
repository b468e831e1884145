#pragma once

#include "host/platform/CS_SdkJp.h"

/// The adapter of Taiwan; it behaves as Japan's.
class CS_SdkTw : public CS_SdkJp {
public:
    std::string GetSDKName() override;
    void InitSDK(const Delegate<void(bool)>& icb) override;
    std::string SdkTag() override;
};
