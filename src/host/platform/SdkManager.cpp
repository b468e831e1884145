/*
 * Picks one regional adapter and drives it through the boot: CheckInitUserAgreement makes the
 * adapter, CheckGameTerms runs its init, then its terms, then the caller's action. The adapter and
 * the common SDK are separate child objects, and either may be absent, so the methods test for
 * them first. Other code reaches the tag, channel id and emulator answer through SdkLink.
 * BridgeSdk works apart from this and routes host messages to script functions.
 */
#include "host/platform/SdkManager.h"

#include "core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "host/platform/AndroidHostBridge.h"
#include "host/platform/CS_SdkCn.h"
#include "host/platform/CS_SdkEn.h"
#include "host/platform/CS_SdkJp.h"
#include "host/platform/CS_SdkKr.h"
#include "host/platform/CS_SdkTw.h"
#include "host/platform/CS_SdkTw_XY.h"
#include "host/services/config/ConfigManager.h"
#include "host/services/links/Links.h"
#include "host/ui/dialogs/ModalPanel.h"
#include "host/ui/language/LanguageManager.h"

namespace {

class SdkLink : public links::Sdk {
public:
    // The other methods use Ins() without a test, so callers must ask this first.
    bool Exists() const override { return static_cast<bool>(SdkManager::Ins()); }
    std::string GetSdkTag() override { return SdkManager::Ins()->GetSdkTag(); }
    std::string GetSdkChannelId() override { return SdkManager::Ins()->GetSdkChannelId(); }
    bool IsEmulator() override {
        // Without the host's common class there is no emulator to report.
        const Ref<CS_SdkCommon> common = SdkManager::Ins()->SdkCommon();
        // The order matters: checkEmulator throws without the Java class, so the handle is tested
        // before the call.
        return common && common->javaClass && common->checkEmulator();
    }
};

const links::Installed<SdkLink> kLink;

// Answers 0 while there is no configuration instance.
int ConfiguredChannel() {
    return ConfigManager::LocalInstance ? ConfigManager::LocalInstance->ChannelID : 0;
}

/// The adapter class for the location and channel; none for a location outside the five.
Ref<CS_SdkBase> AddAdapter(SceneObject& object, Location location) {
    const bool onAndroid = Application::platform() == "Android";
    const int channel = ConfiguredChannel();
    // A special channel counts only on Android: TW with channel TW_XY gives CS_SdkTw_XY there, but
    // CS_SdkTw on another platform.
    switch (location) {
    case Location::CN:
        if (onAndroid && channel == static_cast<int>(ChannelID::CN_LY))
            return object.AddComponent<CS_SdkCn_LY>();
        if (onAndroid && channel == static_cast<int>(ChannelID::CN_CPS))
            return object.AddComponent<CS_SdkCn_CPS>();
        return object.AddComponent<CS_SdkCn>();
    case Location::JP:
        return object.AddComponent<CS_SdkJp>();
    case Location::TW:
        if (onAndroid && channel == static_cast<int>(ChannelID::TW_XY))
            return object.AddComponent<CS_SdkTw_XY>();
        return object.AddComponent<CS_SdkTw>();
    case Location::KR:
        return object.AddComponent<CS_SdkKr>();
    case Location::EN:
        return object.AddComponent<CS_SdkEn>();
    default:
        // With no adapter CheckGameTerms returns without running its action, and the tag and
        // channel id are empty.
        return nullptr;
    }
}

Ref<SceneObject> MakeChild(SceneObject& parent, const std::string& name) {
    const auto child = New<SceneObject>(name);
    child->transform().SetParent(&parent.transform(), false);
    return child;
}

} // namespace

Ref<CS_SdkBase> SdkManager::PlatformSDK() const {
    return cS_Sdk;
}

Location SdkManager::CurLocation() const {
    return curLocation;
}

Ref<CS_SdkCommon> SdkManager::SdkCommon() const {
    return cS_SdkCommon;
}

void SdkManager::InitOwnSDK() {
    // A second call keeps the existing component, and with it the Java class handle it found.
    if (cS_SdkCommon)
        return;
    cS_SdkCommon = MakeChild(gameObject(), "OwnSDK")->AddComponent<CS_SdkCommon>();
}

void SdkManager::AndroidInit(const Action& action) {
    const Ref<SceneObject> object = AndroidHostBridge::GenerateObject("AndroidHostBridge");
    object->GetComponent<AndroidHostBridge>()->AndroidInit(action);
}

void SdkManager::CheckInitUserAgreement(Location location, const Action& action) {
    // Set before the launch event below, because CheckTrackEvent decides by this location.
    curLocation = location;
    // A later call with another location keeps the first adapter. After JP and then KR, the
    // adapter is still Japan's, but tracking stops because curLocation is KR.
    if (!cS_Sdk)
        cS_Sdk = AddAdapter(*MakeChild(gameObject(), "Sdk"), location);
    CheckGameTerms(action);
    // Sent as soon as CheckGameTerms returns, which may be before the player has answered the
    // terms.
    CheckTrackEvent(std::string(trackEventLaunch));
}

void SdkManager::CheckGameTerms(const Action& action) {
    if (!cS_Sdk)
        return;
    logging::Info("Init Platform SDK");
    // A retry passes here too, so init is sent again and a class that was not found is looked up
    // again.
    if (cS_SdkCommon)
        cS_SdkCommon->InitCommonSdk();
    // Keeps the manager alive until the adapter answers, and through a retry from the panel.
    const Ref<SdkManager> self = this;
    cS_Sdk->InitSDK([self, action](bool success) {
        if (!success) {
            const LanguageManager& language = LanguageManager::Ins();
            ModalPanel::Show(
                language.GetString("Base_SDK_Init_Error"), language.GetString("Base_SDK_Init_Quit_Tips"),
                language.GetString("Base_SDK_Init_Retry_Tips"), [] { links::QuitApplication(); },
                [self, action] { self->CheckGameTerms(action); }, true);
            return;
        }
        const Ref<CS_SdkBase> adapter = self->cS_Sdk;
        if (adapter) {
            // The answer of the terms is not looked at; the action runs whenever the adapter calls
            // back.
            adapter->ShowGameTerms([action](bool) {
                if (action)
                    action();
            });
        }
        // The answer is only logged; a host without the common class must not stop the boot here.
        logging::Guarded([&] {
            const bool emulator = self->cS_SdkCommon && self->cS_SdkCommon->checkEmulator();
            logging::Info(std::string("Android isEmulator::: ") + (emulator ? "True" : "False"));
        });
    });
}

// With JP or TW, "_open" goes out as "G_open" to Firebase and "af_open" to Appsflyer; other
// locations send nothing.
void SdkManager::CheckTrackEvent(const std::string& key, const std::string& parameters) {
    if (!cS_Sdk || (curLocation != Location::JP && curLocation != Location::TW))
        return;
    cS_Sdk->FirebaseTrackEventKey("G" + key, parameters);
    cS_Sdk->AppsflyerTrackEventKey("af" + key, parameters);
}

std::string SdkManager::GetSdkChannelId() {
    return cS_Sdk ? cS_Sdk->SdkChannelId() : "";
}

std::string SdkManager::GetSdkTag() {
    return cS_Sdk ? cS_Sdk->SdkTag() : "";
}

void BridgeSdk::Object2Engine(const std::string& msg) {
    if (msg.empty())
        return;
    // For {"SdkCallAction":"OnPay"} the table's function OnPay is called with the table itself and
    // the whole message, so the function must parse the remaining fields.
    const Ref<JToken> action = JObject::Parse(msg)->Get("SdkCallAction");
    const std::optional<std::string> name = action ? action->ToText() : std::nullopt;
    if (name && m_luaTable) {
        if (const Ref<LuaFunction> function = m_luaTable->GetFunction(*name)) {
            function->Call(m_luaTable, msg);
            return;
        }
    }
    // Reached when the name, the table or the function is missing; an empty message has already
    // returned without a log line.
    logging::Error("No Function: " + name.value_or(""));
}

bool BridgeSdk::OnMessage(std::string_view message, const Variant& argument) {
    if (message != "Object2Engine")
        return false;
    // A nil argument becomes an empty text, which Object2Engine ignores; the message still counts
    // as handled.
    Object2Engine(argument.IsNil() ? "" : argument.ToText());
    return true;
}
