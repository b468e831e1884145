#include "host/services/config/ConfigManager.h"

#include "core/Text.h"
#include "core/json/JsonMapper.h"
#include "engine/scene/Application.h"
#include "host/resources/files/FileTool.h"
#include "host/services/config/internal/TextList.h"
#include "host/services/util/DateTools.h"

namespace {

int CountOf(const Array<std::string>& list) {
    return list ? list.Count() : 0;
}

/// The entry at `index` modulo the count.
std::string Rotated(const Array<std::string>& list, int index, const std::optional<std::string>& whenEmpty = {}) {
    return CountOf(list) > 0 ? list[index % list.Count()] : whenEmpty.value_or("");
}

} // namespace

Ref<ConfigManager::LocalConfig> ConfigManager::LocalConfig::Load() {
    const std::string path = Application::streamingAssetsPath() + "/Config.txt";
    const std::optional<std::string> json = FileTool::GetUrlFileString(path);
    if (!json)
        throw IoError("cannot read '" + path + "'");
    const auto config = New<LocalConfig>();
    try {
        JsonMapper().Fill(*config, *JObject::Parse(*json));
    } catch (const Error& error) {
        throw FormatError("'" + path + "' is not a valid configuration: " + error.what());
    }
    config->EnsureGateWayEnds();
    return config;
}

void ConfigManager::LocalConfig::EnsureGateWayEnds() {
    if (!Gateways)
        return;
    for (std::string& gateway : Gateways.items()) {
        if (!gateway.empty() && !gateway.ends_with('/'))
            gateway += '/';
    }
}

int ConfigManager::LocalConfig::GatewayCount() const {
    return CountOf(Gateways);
}

std::string ConfigManager::LocalConfig::GetLBGateway(int index) const {
    return Rotated(Gateways, index);
}

std::string ConfigManager::LocalConfig::GetLBApiUrl(const std::string& api, int index) const {
    return GetLBGateway(index) + api;
}

void ConfigManager::NetConfig::EnsureResourcePaths() {
    resourcePaths = config::ParseTextList(resourcePath, "资源主地址解析异常回归默认:");
    EnsureResourceUrls();
}

void ConfigManager::NetConfig::EnsureResourceUrls() {
    ReplaceUrl(latestResUrls, latestResUrl, resourcePaths);
    ReplaceUrl(latestCfgUrls, latestCfgUrl, resourcePaths);
    ReplaceUrl(lowestResUrls, lowestResUrl, resourcePaths);
    ReplaceUrl(lowestCfgUrls, lowestCfgUrl, resourcePaths);
}

void ConfigManager::NetConfig::ReplaceUrl(InOut<Array<std::string>> urls, const std::optional<std::string>& configUrl,
                                          const Array<std::string>& paths) const {
    if (!configUrl || CountOf(paths) == 0) {
        urls = nullptr;
        return;
    }
    std::string marker;
    for (const std::string& path : paths) {
        if (configUrl->find(path) != text::npos)
            marker = path;
    }
    Array<std::string> mirrors;
    for (const std::string& path : paths)
        mirrors.Add(text::Replace(*configUrl, marker, path));
    urls = mirrors;
}

int ConfigManager::NetConfig::resourcePathCount() const {
    return CountOf(resourcePaths);
}

std::string ConfigManager::NetConfig::GetLBResourcePath(int index) const {
    return Rotated(resourcePaths, 0).empty() ? "" : Rotated(resourcePaths, index);
}

std::string ConfigManager::NetConfig::GetLBResourceFilePath(const std::string& relPath, int index) const {
    return GetLBResourcePath(index) + relPath;
}

std::string ConfigManager::NetConfig::TrimString(const std::string& url) const {
    return url.ends_with('/') ? url : url + '/';
}

std::string ConfigManager::NetConfig::GetLatestResUrl() const {
    return TrimString(latestResUrl.value_or(""));
}

std::string ConfigManager::NetConfig::GetLowestResUrl() const {
    return TrimString(lowestResUrl.value_or(""));
}

std::string ConfigManager::NetConfig::GetLatestCfgUrl() const {
    return TrimString(latestCfgUrl.value_or(""));
}

std::string ConfigManager::NetConfig::GetLowestCfgUrl() const {
    return TrimString(lowestCfgUrl.value_or(""));
}

std::string ConfigManager::NetConfig::GetLBLatestResUrl(int index) const {
    return TrimString(Rotated(latestResUrls, index, latestResUrl));
}

std::string ConfigManager::NetConfig::GetLBLowestResUrl(int index) const {
    return TrimString(Rotated(lowestResUrls, index, lowestResUrl));
}

std::string ConfigManager::NetConfig::GetLBLatestCfgUrl(int index) const {
    return TrimString(Rotated(latestCfgUrls, index, latestCfgUrl));
}

std::string ConfigManager::NetConfig::GetLBLowestCfgUrl(int index) const {
    return TrimString(Rotated(lowestCfgUrls, index, lowestCfgUrl));
}

DateTime ConfigManager::NetConfig::GetLatestResTime() const {
    return DateTools::parseEnUS(latestResTimestamp);
}

DateTime ConfigManager::NetConfig::GetLowestResTime() const {
    return DateTools::parseEnUS(lowestResTimestamp);
}

DateTime ConfigManager::NetConfig::GetLatestCfgTime() const {
    return DateTools::parseEnUS(latestCfgTimestamp);
}

DateTime ConfigManager::NetConfig::GetLowestCfgTime() const {
    return DateTools::parseEnUS(lowestCfgTimestamp);
}
