#include "host/services/config/ConfigManager.h"

#include "core/Log.h"
#include "core/Number.h"
#include "core/json/JsonMapper.h"
#include "engine/scene/Application.h"
#include "host/resources/files/Utility.h"
#include "host/resources/manifest/ManifestManager.h"
#include "host/services/config/internal/TextList.h"
#include "host/services/links/Links.h"
#include "host/services/logging/PlayerPrefsCache.h"

namespace {

constexpr const char* kResStepKey = "RES_DOWNLOAD_COMPLETE_STEP";
constexpr int kUnknownStoreVersion = 999;

/// The three version numbers; a text that is no 32-bit integer counts as 0.
struct Versions {
    static int Parse(const std::string& text) { return number::TryParse<int32_t>(text).value_or(0); }

    int package = Parse(ConfigManager::LocalInstance->PackageVersion);
    int latest = Parse(ConfigManager::NetInstance->latestVersion);
    int lowest = Parse(ConfigManager::NetInstance->lowestVersion);
};

Ref<ConfigManager::NetConfig> ParseReply(std::string_view json) {
    if (json.empty())
        return nullptr;
    try {
        const auto config = New<ConfigManager::NetConfig>();
        JsonMapper().Fill(*config, *JObject::Parse(json));
        return config;
    } catch (const Error& error) {
        logging::Warning(std::string("the server's reply is not a configuration: ") + error.what());
        return nullptr;
    }
}

int StoreVersion(const Ref<ManifestTool::QxManifest>& manifest) {
    return manifest && manifest->loadSuccess ? manifest->head->Version : kUnknownStoreVersion;
}

} // namespace

void ConfigManager::InitLocal() {
    if (!LocalInstance)
        LocalInstance = LocalConfig::Load();
}

bool ConfigManager::InitNet(std::string_view json) {
    const Ref<NetConfig> reply = ParseReply(json);
    if (!reply)
        return false;
    NetInstance = reply;
    RefillLogType();
    reply->EnsureResourcePaths();
    if (!IsAuditVersion())
        return true;
    if (const auto gateways = config::ParseTextList(reply->auditUrl, "初始化审核服地址解析异常回归默认:")) {
        LocalInstance->Gateways = gateways;
        LocalInstance->EnsureGateWayEnds();
    }
    return true;
}

void ConfigManager::RefillLogType() {
    if (LocalInstance && NetInstance && NetInstance->logSwitch != 0)
        LocalInstance->OpenReporter = true;
}

std::string ConfigManager::resourceApi() {
    if (!s_resourceApi.empty())
        return s_resourceApi;
    const Map<std::string, std::string> query;
    AppendGetUrlPair(query, "channel", Tessik::Utility::GetPlatformName());
    AppendGetUrlPair(query, "version", LocalInstance->PackageID);
    AppendGetUrlPair(query, "sdk_tag", sdkTag());
    AppendGetUrlPair(query, "sdk_channel", sdkChannelID());

    s_resourceApi = "api/basic/open/resource.json";
    char separator = '?';
    for (const auto& [key, value] : query)
        s_resourceApi += std::exchange(separator, '&') + key + '=' + text::PercentEncode(value);
    return s_resourceApi;
}

void ConfigManager::AppendGetUrlPair(const Map<std::string, std::string>& map, const std::string& key,
                                     const std::string& value) {
    if (!key.empty() && !value.empty())
        map.Set(key, value);
}

std::string ConfigManager::sdkTag() {
    links::Sdk* sdk = links::Sdk::Find();
    return sdk ? sdk->GetSdkTag() : "";
}

std::string ConfigManager::sdkChannelID() {
    links::Sdk* sdk = links::Sdk::Find();
    return sdk ? sdk->GetSdkChannelId() : "";
}

bool ConfigManager::IsAuditVersion() {
    return LocalInstance && NetInstance && !LocalInstance->PackageID.empty() &&
           LocalInstance->PackageID == NetInstance->auditVersion;
}

bool ConfigManager::NeedUpdatePackage() {
    if (IsAuditVersion())
        return false;
    const Versions version;
    return version.package < version.lowest || (version.package < version.latest && NetInstance->forceUpgrade);
}

bool ConfigManager::CheckGotLowerVersion() {
    const Versions version;
    return !NetInstance->forceUpgrade && version.package < version.latest && version.latest != version.lowest;
}

bool ConfigManager::IsLatestVersion() {
    return LocalInstance->PackageVersion == NetInstance->latestVersion;
}

std::string ConfigManager::GetNetResUrl() {
    if (LocalInstance->Standalone)
        return {};
    return CheckGotLowerVersion() ? NetInstance->GetLowestResUrl() : NetInstance->GetLatestResUrl();
}

std::string ConfigManager::GetLBNetResUrl(int index) {
    if (LocalInstance->Standalone)
        return {};
    return CheckGotLowerVersion() ? NetInstance->GetLBLowestResUrl(index) : NetInstance->GetLBLatestResUrl(index);
}

std::string ConfigManager::GetNetCfgUrl() {
    return CheckGotLowerVersion() ? NetInstance->GetLowestCfgUrl() : NetInstance->GetLatestCfgUrl();
}

std::string ConfigManager::GetLBNetCfgUrl(int index) {
    return CheckGotLowerVersion() ? NetInstance->GetLBLowestCfgUrl(index) : NetInstance->GetLBLatestCfgUrl(index);
}

std::string ConfigManager::GetNetResUrlTime() {
    return CheckGotLowerVersion() ? NetInstance->lowestResTimestamp : NetInstance->latestResTimestamp;
}

std::string ConfigManager::PersistentPath() {
    const std::string platform = Application::platform();
    const bool phone = platform == "Android" || platform == "iOS";
    return (phone ? Application::persistentDataPath() : Application::dataPath() + "/..") + "/PersistentConfig.txt";
}

int ConfigManager::GetPersistentResStep() {
    const int step = PlayerPrefsCache::GetInt(kResStepKey, 0);
    if (step >= 0)
        return step;
    PlayerPrefsCache::SaveInt(kResStepKey, 0, true);
    return 0;
}

void ConfigManager::SetPersistentResStep(int step) {
    if (step > GetPersistentResStep())
        PlayerPrefsCache::SaveInt(kResStepKey, step, true);
    else
        logging::Info("step must bigger than saved's");
}

int ConfigManager::ResourceVersion() {
    return StoreVersion(ManifestManager::m_localResManifest);
}

int ConfigManager::CfgVersion() {
    return StoreVersion(ManifestManager::m_localCfgManifest);
}
