/*
 * Wraps the static methods of one Java class behind C++ calls and runs the store review as a
 * coroutine. Awake looks the class up and sends init; after that most host services go through
 * CallCommon, which needs the handle that InitCommonSdk stored. The device id takes its own path:
 * DeviceUniqueIdTool finds the class for itself and caches the answer. The deep link, token action
 * and iOS members do nothing or give a fixed answer.
 */
#include "host/platform/CS_SdkCommon.h"

#include "core/Log.h"
#include "engine/android/PlatformServices.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr const char* kCommonClass = "com.plorvat.common.CommonMethod";

const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

/// Asks the store for a review flow, then launches it; the outcome is only logged.
Routine ReviewRoutine() {
    // Shared with both callbacks, so a late answer still has a slot to write to if the routine is
    // already gone.
    auto outcome = std::make_shared<std::optional<device::ReviewClient::Result>>();
    device::Reviews().RequestReviewFlow([outcome](const device::ReviewClient::Result& result) { *outcome = result; });
    while (!*outcome)
        co_yield nullptr;
    if (!(*outcome)->error.empty()) {
        logging::Info("无法打开评论::ErrorCode:::" + (*outcome)->error);
        co_return;
    }
    logging::Info("成功请求评论流程");
    // Taken out before the reset, which destroys the first result; the launch still needs its
    // info.
    const std::shared_ptr<void> info = (*outcome)->info;
    // Without this the second wait would see the first result and end at once.
    outcome->reset();
    device::Reviews().LaunchReviewFlow(info,
                                       [outcome](const device::ReviewClient::Result& result) { *outcome = result; });
    while (!*outcome)
        co_yield nullptr;
    if (!(*outcome)->error.empty()) {
        logging::Info("无法打开评论::ErrorCode:::" + (*outcome)->error);
        co_return;
    }
    logging::Info("成功打开评论");
}

} // namespace

void CS_SdkCommon::Awake() {
    InitCommonSdk();
}

std::string CS_SdkCommon::GetSDKName() {
    return gameObject().name();
}

Variant CS_SdkCommon::CallCommon(const std::string& method, JavaType result, const std::vector<Variant>& args) {
    if (!javaClass)
        throw NullError(std::string("there is no Java class ") + kCommonClass);
    return javaClass->CallStatic(method, result, args);
}

void CS_SdkCommon::InitCommonSdk() {
    // SdkManager calls this again at each init attempt: a found class is reused, a missing one is
    // looked up again, and init is sent each time the class is there.
    if (!javaClass)
        javaClass = AndroidJavaObject::FindClass(kCommonClass);
    logging::Info("初始化工具 Common SDK:::" + GetSDKName());
    if (!javaClass) {
        logging::Warning(std::string("there is no Java class ") + kCommonClass);
        return;
    }
    CallCommon("init", JavaType::Void, {Variant(GetSDKName())});
}

bool CS_SdkCommon::RequestStoreReview() {
    logging::Info("打开google原生应用内评论弹窗");
    StartCoroutine(ReviewRoutine());
    return true;
}

bool CS_SdkCommon::CheckPushNotificationsPermitted() {
    return CallCommon("checkNotificationPermission", JavaType::Bool).ToBool();
}

void CS_SdkCommon::Go2PushNotifications() {
    CallCommon("toAppSetting", JavaType::Void);
}

// Sends the same host call as Go2PushNotifications.
void CS_SdkCommon::JumpApplicationSettings() {
    CallCommon("toAppSetting", JavaType::Void);
}

void CS_SdkCommon::CopyText(const std::string& str) {
    logging::Info(GetSDKName() + "复制内容 >>>>>  " + str);
    CallCommon("copyTextMethod", JavaType::Void, {Variant(str)});
}

bool CS_SdkCommon::CheckPhotoPermitted() {
    return CallCommon("isWriteExternalStoragePermissionGranted", JavaType::Bool).ToBool();
}

void CS_SdkCommon::SaveTexture(const std::string& strReadAddr) {
    CallCommon("trySaveToPictures", JavaType::Void, {Variant(strReadAddr)});
}

bool CS_SdkCommon::checkEmulator() {
    const bool emulator = CallCommon("checkEmulator", JavaType::Bool).ToBool();
    logging::Info(std::string("是否是模拟器用户:::::") + TrueOrFalse(emulator));
    return emulator;
}

// Works without javaClass being set, since the id tool does its own lookup.
std::string CS_SdkCommon::CheckATDeviceToken() {
    return DeviceUniqueIdTool::GetDeviceUniqueIdString();
}

std::string CS_SdkCommon::CheckATDeeplink() {
    return "";
}

bool CS_SdkCommon::CheckiOSUrl(const std::string&) {
    return false;
}

bool CS_SdkCommon::CheckPhotoPermitApplied() {
    return false;
}

void CS_SdkCommon::CheckATDeeplinkAction(const Delegate<void(std::string)>&) {}

void CS_SdkCommon::CheckATDeviceTokenAction(const Delegate<void(std::string)>&) {}

void CS_SdkCommon::ReleaseATDeeplinkAction() {}

void CS_SdkCommon::ReleaseATDeviceTokenAction() {}

std::string DeviceUniqueIdTool::GetDeviceUniqueIdString() {
    if (s_strID && !s_strID->empty())
        return *s_strID;
    // The handle is a counted reference, so it is released on every way out, a failure's too.
    const Ref<AndroidJavaObject> javaClass = AndroidJavaObject::FindClass(kCommonClass);
    if (!javaClass)
        throw NullError(std::string("there is no Java class ") + kCommonClass);
    const Variant answer = javaClass->CallStatic("getUniqueId", JavaType::String, {});
    // A nil answer clears the cache and gives the caller an empty text. An empty answer is stored,
    // but the check at the top does not accept it, so in both cases the next call asks the host
    // again.
    s_strID = answer.IsNil() ? std::nullopt : std::optional<std::string>(answer.ToText());
    const std::string id = s_strID.value_or("");
    logging::Info("获取到设备ID:" + id);
    return id;
}

void DeviceUniqueIdTool::Forget() {
    s_strID.reset();
}
