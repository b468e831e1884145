#pragma once

#include "engine/android/AndroidJavaObject.h"
#include "engine/scene/Behaviour.h"

/// The small device services of the host's common class "com.plorvat.common.CommonMethod", and the store's
/// in-app review. The SDK manager makes it on "OwnSDK". Main thread only.
class CS_SdkCommon : public Behaviour {
public:
    /// The common class, made by the first init and kept.
    Ref<AndroidJavaObject> javaClass;

    /// Sends "init" with the SDK name; without the host class it only logs a warning.
    void InitCommonSdk();
    /// Starts the review flow and answers true; how it ends is only logged.
    bool RequestStoreReview();
    bool CheckPushNotificationsPermitted();
    void Go2PushNotifications();
    void JumpApplicationSettings();
    void CopyText(const std::string& str);
    bool CheckPhotoPermitted();
    /// Asks the host to copy the picture file at the path into the gallery.
    void SaveTexture(const std::string& strReadAddr);
    bool checkEmulator();
    std::string CheckATDeviceToken();
    std::string CheckATDeeplink();
    bool CheckiOSUrl(const std::string& strURL);
    bool CheckPhotoPermitApplied();
    /// The callback is neither kept nor run.
    void CheckATDeeplinkAction(const Delegate<void(std::string)>& action);
    void CheckATDeviceTokenAction(const Delegate<void(std::string)>& action);
    void ReleaseATDeeplinkAction();
    void ReleaseATDeviceTokenAction();

protected:
    void Awake() override;

private:
    std::string GetSDKName();
    /// Throws `NullError` without the host class.
    Variant CallCommon(const std::string& method, JavaType result, const std::vector<Variant>& args = {});
};

/// The device id of the host, asked once it is known.
class DeviceUniqueIdTool {
public:
    /// A failure of the host reaches the caller, and nothing is kept.
    static std::string GetDeviceUniqueIdString();
    /// For tests: forgets the id, as at start.
    NO_PATCH("for tests: the game keeps the id for the whole run")
    static void Forget();

private:
    static inline std::optional<std::string> s_strID;
};
