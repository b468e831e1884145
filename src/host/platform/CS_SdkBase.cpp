/*
 * Supplies the default behaviour of an SDK adapter: most operations do nothing until a region
 * overrides them. It also holds the JSON and logging helpers that adapters share, and installs the
 * link that passes crash log entries to the device's reporter.
 */
#include "host/platform/CS_SdkBase.h"

#include "core/Log.h"
#include "engine/android/PlatformServices.h"
#include "engine/scene/SceneObject.h"
#include "host/platform/internal/SecretText.h"
#include "host/services/json/JsonValueExtension.h"
#include "host/services/links/Links.h"

namespace {

/// Reports go to the platform's crash reporter.
class CrashReportLink : public links::CrashReport {
public:
    bool Exists() const override { return true; }
    void SetCustomLog(const std::string& key, const std::string& value) override {
        device::Crashes().SetCustomLog(key, value);
    }
};

// Constructing this object is its whole effect: the link is installed during static
// initialisation, and nothing refers to it by name.
const links::Installed<CrashReportLink> kLink;

} // namespace

void CS_SdkBase::Awake() {
    // Done here and not in a constructor, where a virtual call would not reach the derived
    // GetSDKName. An override of Awake has to call this one to keep the naming.
    gameObject().set_name(GetSDKName());
}

void CS_SdkBase::OnAwake() {}

// Does not run the continuation, so an adapter that leaves this as it is never answers its caller;
// the same holds for ShowGameTerms.
void CS_SdkBase::InitSDK(const Delegate<void(bool)>&) {}

void CS_SdkBase::initCallBack(const std::string&) {}

void CS_SdkBase::ShowGameTerms(const Delegate<void(bool)>&) {}

void CS_SdkBase::showGameTermsCallBack(const std::string&) {}

void CS_SdkBase::Login() {}

void CS_SdkBase::Pay(const std::string&) {}

void CS_SdkBase::Logout() {}

void CS_SdkBase::Share(const std::string&) {}

void CS_SdkBase::FirebaseTrackEventKey(const std::string&, const std::string&) {}

void CS_SdkBase::AdjustTrackEventKey(const std::string&, const std::string&) {}

void CS_SdkBase::AppsflyerTrackEventKey(const std::string&, const std::string&) {}

std::string CS_SdkBase::SdkChannelId() {
    return "";
}

std::string CS_SdkBase::SdkTag() {
    return "";
}

void CS_SdkBase::QuitApplication() {
    links::QuitApplication();
}

std::string CS_SdkBase::GetJsonObjectString(const Ref<JArray>& keyValues) {
    auto object = New<JObject>();
    if (keyValues) {
        const std::vector<Ref<JToken>>& values = keyValues->values();
        // Testing the index of the value covers empty and odd arrays without subtracting from an
        // unsigned size. With 5 elements, pairs (0,1) and (2,3) are taken, and 5 < 5 then ends the
        // loop before element 4.
        for (size_t i = 0; 2 * i + 1 < values.size(); ++i) {
            // Keys need not be strings: a number is used in its text form.
            const std::string key = values[2 * i]->ToText().value_or("");
            object->Put(key, values[2 * i + 1]->DeepClone());
        }
    }
    return JsonValueExtension::ToCompatString(*object);
}

void CS_SdkBase::LogAndParse(const std::string& json) {
    logging::Info("json = " + platform::HideSecrets(json));
    if (!json.empty())
        JObject::Parse(json);
}
