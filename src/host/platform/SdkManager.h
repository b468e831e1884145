#pragma once

#include "host/platform/CS_SdkBase.h"
#include "host/platform/CS_SdkCommon.h"
#include "host/scripthost/bridge/BridgeBhvrTemplate.h"
#include "host/scripthost/singleton/ComponentSingleton.h"
#include "host/services/config/Const.h"

/// The one owner of the platform SDKs: it starts the Android host bridge, chooses and makes the regional adapter,
/// runs SDK init and game terms for the boot, forwards tracking events, and gives the SDK tag and channel id of the
/// server start-up request. Lives on the persistent object "SdkManager". Main thread only.
class SdkManager : public ComponentSingleton<SdkManager> {
public:
    /// Absent until the first `CheckInitUserAgreement` chose one.
    Ref<CS_SdkBase> cS_Sdk;
    /// The location given to the last `CheckInitUserAgreement`.
    Location curLocation = Location::CN;
    /// Absent until `InitOwnSDK`.
    Ref<CS_SdkCommon> cS_SdkCommon;
    static constexpr std::string_view trackEventLaunch = "_open";
    static constexpr std::string_view trackEventUpdate = "_update";

    PROPERTY Ref<CS_SdkBase> PlatformSDK() const;
    PROPERTY Location CurLocation() const;
    PROPERTY Ref<CS_SdkCommon> SdkCommon() const;

    /// Makes the common SDK component on the child "OwnSDK", once.
    void InitOwnSDK();
    /// Starts the Android host bridge; the action runs at each "Permission" of the host, or at once without one.
    void AndroidInit(const Action& action);
    /// Chooses the adapter at the first call, then runs `CheckGameTerms(action)` and tracks "_open".
    void CheckInitUserAgreement(Location location, const Action& action);
    /// SDK init, then the game terms, then the action; a failed init offers quit or retry.
    void CheckGameTerms(const Action& action);
    /// For JP and TW only, as "G" and "af" followed by the key.
    void CheckTrackEvent(const std::string& key, const std::string& parameters = "");
    std::string GetSdkChannelId();
    std::string GetSdkTag();
};

/// A script bridge that takes SDK messages: JSON whose "SdkCallAction" names the function of the bound table that
/// gets the whole text.
class BridgeSdk : public BridgeBhvrTemplate<BridgeSdk> {
public:
    virtual void Object2Engine(const std::string& msg);

protected:
    /// The Java host delivers its messages as "Object2Engine" to the bridge's object.
    bool OnMessage(std::string_view message, const Variant& argument) override;
};
