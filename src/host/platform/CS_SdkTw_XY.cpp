/*
 * Handles init, terms and tracking as CS_SdkJp does, but derives from CS_SdkBase, so Japan's own
 * payment, sharing and role methods are not inherited. SdkManager makes this adapter only on
 * Android with the TW_XY channel; other Taiwan setups get CS_SdkTw.
 */
#include "host/platform/CS_SdkTw_XY.h"

#include "core/Log.h"
#include "host/platform/internal/AdapterSteps.h"
#include "host/platform/internal/SecretText.h"

bool CS_SdkTw_XY::AgreedProtocol() const {
    return agreedProtocol;
}

std::string CS_SdkTw_XY::GetSDKName() {
    return "CS_SdkTw_XY";
}

void CS_SdkTw_XY::InitSDK(const Delegate<void(bool)>& icb) {
    adaptersteps::InitLocally(*this, "TW_XY InitSDK", icb);
}

void CS_SdkTw_XY::initCallBack(const std::string& msg) {
    logging::Info("initCallBack msg = " + platform::HideSecrets(msg));
}

// Uses the same step as Japan, so the continuation runs before this returns.
void CS_SdkTw_XY::ShowGameTerms(const Delegate<void(bool)>& scb) {
    adaptersteps::AgreeAtOnce(*this, agreedProtocol, scb);
}

void CS_SdkTw_XY::showGameTermsCallBack(const std::string& msg) {
    logging::Info("showGameTermsCallBack msg = " + platform::HideSecrets(msg));
}

void CS_SdkTw_XY::FirebaseTrackEventKey(const std::string& key, const std::string& parameters) {
    adaptersteps::LogEvent(key, parameters);
}

void CS_SdkTw_XY::AdjustTrackEventKey(const std::string& key, const std::string& parameters) {
    adaptersteps::LogEvent(key, parameters);
}

void CS_SdkTw_XY::AppsflyerTrackEventKey(const std::string& key, const std::string& parameters) {
    adaptersteps::LogEvent(key, parameters);
}

// Differs from the "vosatwa" of CS_SdkTw, so the tag tells the two Taiwan adapters apart.
std::string CS_SdkTw_XY::SdkTag() {
    return "vosatwb";
}
