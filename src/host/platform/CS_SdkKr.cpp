/*
 * Completes init and terms by running the given continuation with true inside the call, so neither
 * waits for an answer.
 */
#include "host/platform/CS_SdkKr.h"

#include "host/platform/internal/AdapterSteps.h"

std::string CS_SdkKr::GetSDKName() {
    return "CS_SdkKr";
}

void CS_SdkKr::InitSDK(const Delegate<void(bool)>& icb) {
    adaptersteps::RunWithTrue(icb);
}

void CS_SdkKr::ShowGameTerms(const Delegate<void(bool)>& scb) {
    adaptersteps::RunWithTrue(scb);
}

std::string CS_SdkKr::SdkTag() {
    return "vdkr";
}
