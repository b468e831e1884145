#pragma once

#include "engine/crypto/RsaKey.h"
#include "pack/Content.h"
#include "pack/Options.h"

namespace pack {

/// Where the stores lie, in the package and on the server alike.
std::string BundleStorePath();
inline constexpr std::string_view kDataStorePath = "AssetBundles/NetFiles/";

/// The content's Player.json with the verification key. Its settings hold for the rest of this run too.
Ref<JObject> BuildPlayerSettings(const Content& content, const RsaKey& key);
/// The content's Config.txt, with what it leaves out filled in.
Ref<JObject> BuildLocalConfig(const Content& content, const Options& options);
/// The gateway's reply, which sends this package to these stores.
Ref<JObject> BuildServerConfig(const Content& content, const Options& options, const JObject& localConfig);

} // namespace pack
