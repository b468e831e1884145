/*
 * Gives Taiwan its own name, init label and tag; the rest is inherited from CS_SdkJp.
 */
#include "host/platform/CS_SdkTw.h"

#include "host/platform/internal/AdapterSteps.h"

std::string CS_SdkTw::GetSDKName() {
    return "CS_SdkTw";
}

void CS_SdkTw::InitSDK(const Delegate<void(bool)>& icb) {
    adaptersteps::InitLocally(*this, "TW InitSDK", icb);
}

std::string CS_SdkTw::SdkTag() {
    return "vosatwa";
}
