#include "core/File.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "host/resources/download/DownloadManager.h"
#include "host/resources/files/Utility.h"
#include "host/resources/manifest/MD5Util.h"
#include "host/resources/manifest/ManifestManager.h"
#include "host/services/config/ConfigManager.h"
#include "support/TestSupport.h"

using Tessik::Utility;

namespace {

constexpr const char* kMirror = "http://127.0.0.1:1/AssetBundles/NetFiles/";

// A copy out of the package reads from the package; whatever the downloader fetches after it, starting with the
// servers' manifests, comes from the mirrors again.
TEST(DownloadSource, ThePackageIsTheSourceOfOneRunOnly) {
    file::WriteAtomically(Utility::ConfigsStreamingAssetsPath() + "a.txt", "a");
    file::WriteAtomically(Application::launch.packagePath + "/Config.txt", "{\"PackageVersion\": \"1\"}");
    ConfigManager::InitLocal();
    ASSERT_TRUE(ConfigManager::InitNet(std::string("{\"latestVersion\": \"1\", \"lowestVersion\": \"1\","
                                                   " \"latestCfgUrl\": \"") +
                                       kMirror + "\", \"lowestCfgUrl\": \"" + kMirror +
                                       "\", \"resourcePath\": \"[\\\"http://127.0.0.1:1/\\\"]\"}"));
    ManifestManager::m_localCfgManifest = New<ManifestTool::QxManifest>();
    ManifestManager::m_localCfgManifest->fullPath = Utility::ConfigsPath() + std::string(ManifestTool::ABManifestName);
    ManifestManager::m_localCfgManifest->CreateSimple();
    const auto object = New<SceneObject>("boot");
    const Ref<DownloadManager> manager = object->AddComponent<DownloadManager>();

    const auto entry = New<ManifestTool::ResInfo>(true);
    entry->Name = entry->URL = "a.txt";
    entry->MD5 = MD5Util::GetBufferMD5(AsBytes("a"));
    entry->Size = 1;
    for (const bool queued : {true, false}) {
        SCOPED_TRACE(queued ? "a copy of one file" : "a copy of nothing");
        manager->ReInitAll();
        if (queued)
            manager->AddNeedDownload(*entry);
        manager->CheckContainsDownload();
        std::optional<bool> completedFromPackage;
        std::string sourceSeenOnCompletion;
        manager->StartDownload(
            [&](bool fromPackage) {
                completedFromPackage = fromPackage;
                sourceSeenOnCompletion = manager->GetCurLBNetCfgUrl(0);
            },
            true, 5);
        EXPECT_EQ(manager->GetCurLBNetCfgUrl(0), queued ? Utility::ConfigsStreamingAssetsPath() : kMirror);
        ASSERT_TRUE(test::RunUntil([&] { return completedFromPackage.has_value(); }));
        EXPECT_TRUE(*completedFromPackage);
        EXPECT_FALSE(manager->isFromStreaming());
        EXPECT_EQ(sourceSeenOnCompletion, kMirror);
        if (queued)
            EXPECT_EQ(file::ReadText(Utility::ConfigsPath() + "a.txt"), "a");
    }
    Object::DestroyImmediate(object);
}

} // namespace
