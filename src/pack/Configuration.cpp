/*
 * Builds the settings that go with the packed game: the player's, the local configuration and the
 * server's answer. Each combines the content's own values with ones derived from the options and
 * the key. The local configuration comes before the server's, which takes the package version from
 * it.
 */
#include "pack/Configuration.h"

#include "core/File.h"
#include "core/json/JsonMapper.h"
#include "core/json/SettingsFile.h"
#include "host/resources/files/Utility.h"
#include "host/services/config/ConfigManager.h"

namespace pack {
namespace {

void SetUnlessPresent(JObject& members, std::string_view key, const Variant& value) {
    if (!members.ContainsKey(key))
        members.Set(key, value);
}

Ref<JToken> UrlsOf(const Options& options) {
    return JsonMapper().Write(options.urls);
}

} // namespace

std::string BundleStorePath() {
    return "AssetBundles/" + Tessik::Utility::GetPlatformName() + "/";
}

Ref<JObject> BuildPlayerSettings(const Content& content, const RsaKey& key) {
    settings::LoadFile(file::Join(content.folder(), "Player.json"));
    // The platform becomes one folder in `BundleStorePath`, so it must be a single path part;
    // "a/b" is refused.
    if (const std::string platform = Tessik::Utility::GetPlatformName();
        !file::IsSafeRelativePath(platform) || file::Name(platform) != platform || platform == "NetFiles")
        throw FormatError("Player.json: platform: \"" + platform + "\" cannot name the bundle store's folder");
    const Ref<JObject> members = content.ReadObject("Player.json");
    members->Set("verificationKey", key.ToPublicBlob());
    return members;
}

Ref<JObject> BuildLocalConfig(const Content& content, const Options& options) {
    Ref<JObject> config = New<JObject>();
    content.mistakes().Collect("Config.txt", [&] {
        config = content.ReadObject("Config.txt");
        // The result is dropped, as this only checks the members. `config` is already set by then,
        // so the defaults below join what the file holds, or an empty object if it could not be
        // read.
        JsonMapper(JsonMapper::Mode::Strict).Read<Ref<ConfigManager::LocalConfig>>(*config);
    });
    SetUnlessPresent(*config, "Gateways", UrlsOf(options));
    SetUnlessPresent(*config, "PackageVersion", "1");
    SetUnlessPresent(*config, "PackageID", "1");
    SetUnlessPresent(*config, "Standalone", options.server.empty());
    return config;
}

Ref<JObject> BuildServerConfig(const Content& content, const Options& options, const JObject& localConfig) {
    const Ref<JObject> config = New<JObject>();
    for (const std::string age : {"latest", "lowest"}) {
        config->Put(age + "Version", localConfig.Get("PackageVersion"));
        // `options.urls` must not be empty, since `front` needs an element.
        config->Set(age + "ResUrl", options.urls.front() + BundleStorePath());
        config->Set(age + "ResTimestamp", content.date);
        config->Set(age + "CfgUrl", options.urls.front() + std::string(kDataStorePath));
        config->Set(age + "CfgTimestamp", content.date);
    }
    config->Set("forceUpgrade", false);
    // The list is stored as JSON text inside a string, not as an array.
    config->Set("resourcePath", UrlsOf(options)->ToJson());
    // Copied last, so the content's own server values replace those above.
    for (const std::string& key : content.server->keys())
        config->Put(key, content.server->Get(key));
    return config;
}

} // namespace pack
