#include <limits>
#include <map>
#include <utility>

#include "core/File.h"
#include "engine/scene/SceneObject.h"
#include "host/resources/download/DownloadManager.h"
#include "host/resources/files/Utility.h"
#include "host/resources/manifest/MD5Util.h"
#include "host/resources/manifest/ManifestManager.h"
#include "support/TestSupport.h"

using Tessik::Utility;
using Contents = std::map<std::string, std::string>;

namespace {

const Contents kOld = {{"a.txt", "old a"}, {"b/c.txt", "old c"}, {"gone.txt", "removed by the update"}};
const Contents kNew = {{"a.txt", "new a, longer than before"},
                       {"b/c.txt", "old c"},
                       {"b/d.bin", std::string(70000, 'd')},
                       {"e.txt", "e"},
                       {"f/g/h.txt", "deep"}};

/// Writes a store and its manifest the way the packer lays them out.
void WriteStore(const std::string& root, const Contents& files, int version) {
    const auto manifest = New<ManifestTool::QxManifest>();
    for (const auto& [url, content] : files) {
        file::WriteAtomically(root + url, content);
        const auto entry = New<ManifestTool::ResInfo>(true);
        entry->Name = file::Name(url);
        entry->URL = url;
        entry->MD5 = MD5Util::GetBufferMD5(AsBytes(content));
        entry->Size = static_cast<int>(content.size());
        manifest->AddResInfo(*entry);
    }
    manifest->CreateSimple("commit", "date", version, static_cast<int>(files.size()));
    file::WriteAtomically(root + std::string(ManifestTool::ABManifestName), manifest->ToByte());
}

/// Keeps the zero-speed watchdog from firing while it lives: on a loaded machine a copy can stall for longer than the
/// watchdog's time, and a fired watchdog waits for the player's retry, which no one gives here.
class NoFreezeWatchdog {
public:
    NoFreezeWatchdog()
        : m_timeout(std::exchange(DownloadManager::freezeTimeout, std::numeric_limits<float>::infinity())) {}
    ~NoFreezeWatchdog() { DownloadManager::freezeTimeout = m_timeout; }

private:
    float m_timeout;
};

std::string LocalManifestPath() {
    return Utility::ConfigsPath() + std::string(ManifestTool::ABManifestName);
}

/// Copies the package's data files into the local store, as the boot does on a phone, and records the package's
/// version once every file is in.
class CopyOut {
public:
    CopyOut() {
        const auto package = ManifestManager::LoadManifestFromStream(
            Utility::ConfigsStreamingAssetsPath() + std::string(ManifestTool::ABManifestName), true);
        ManifestManager::m_localCfgManifest = ManifestManager::LoadManifest(LocalManifestPath(), true);
        const Ref<ManifestTool::QxManifest> local = ManifestManager::m_localCfgManifest;
        if (!local->loadSuccess) {
            local->CreateSimple();
            local->SaveManifest();
        }
        for (const Ref<ManifestTool::ResInfo>& entry : local->CompareStreaming(*package))
            m_manager->AddNeedDownload(*entry);
        m_manager->CheckContainsDownload();
        m_manager->StartDownload(
            [this, package](bool) {
                ManifestManager::m_localCfgManifest->head = package->head;
                ManifestManager::m_localCfgManifest->SaveManifest();
                complete = true;
            },
            true, 2);
    }

    ~CopyOut() { Object::DestroyImmediate(m_object); }

    bool complete = false;

private:
    Ref<SceneObject> m_object = New<SceneObject>("boot");
    Ref<DownloadManager> m_manager = m_object->AddComponent<DownloadManager>();
};

/// Every file of the store holds all of one version's content, and the manifest on disk, if any, reads whole.
/// A dead process may have left unfinished files, which the next start removes.
void ExpectSound(const std::string& when, bool afterStart) {
    SCOPED_TRACE(when);
    const std::string root = Utility::ConfigsPath();
    for (const std::string& path : file::List(root, file::Depth::Recursive)) {
        if (file::IsLeftover(file::Name(path))) {
            EXPECT_FALSE(afterStart) << path << " was left behind";
            continue;
        }
        if (path == ManifestTool::ABManifestName)
            continue;
        const std::string content = file::ReadText(root + path);
        const bool isOld = kOld.contains(path) && kOld.at(path) == content;
        const bool isNew = kNew.contains(path) && kNew.at(path) == content;
        EXPECT_TRUE(isOld || isNew) << path << " holds " << content.size() << " bytes of neither version";
    }
    if (!file::Exists(LocalManifestPath()))
        return;
    const auto manifest = New<ManifestTool::QxManifest>();
    ASSERT_TRUE(manifest->LoadFromFile(LocalManifestPath(), true)) << "the manifest does not read whole";
    // An entry that a comparison with the package would pass over must describe its file. An outdated one makes
    // the file be fetched again, whatever it holds.
    for (const auto& [url, entry] : manifest->resMap) {
        const bool trusted = kNew.contains(url) && entry->MD5 == MD5Util::GetBufferMD5(AsBytes(kNew.at(url)));
        if (trusted && file::IsFile(root + url))
            EXPECT_EQ(MD5Util::GetFileMD5(root + url), entry->MD5) << url << " is recorded with another content";
    }
}

TEST(UpdateFaults, AFailedDiskOperationAtAnyPointIsRepairedByTheNextStart) {
    const NoFreezeWatchdog watchdog;
    WriteStore(Utility::ConfigsStreamingAssetsPath(), kNew, 2);
    int fired = 0;
    for (int nth = 1;; ++nth) {
        file::RemoveAll(Utility::AssetBundlesPath());
        WriteStore(Utility::ConfigsPath(), kOld, 1);
        bool wasFired = false;
        {
            // A lasting fault is the process dying there: nothing after it reaches the disk.
            const file::InjectedFault fault(nth, file::InjectedFault::Kind::Crash);
            CopyOut run;
            ASSERT_TRUE(test::RunUntil([&] { return run.complete || fault.fired(); }));
            wasFired = fault.fired();
        }
        ExpectSound("after the fault at change " + std::to_string(nth), false);

        CopyOut restart;
        ASSERT_TRUE(test::RunUntil([&] { return restart.complete; })) << "change " << nth;
        ExpectSound("after the restart", true);
        const auto manifest = ManifestManager::LoadManifest(LocalManifestPath(), true);
        EXPECT_EQ(manifest->head->Version, 2);
        for (const auto& [url, content] : kNew) {
            EXPECT_EQ(file::ReadText(Utility::ConfigsPath() + url), content) << url << ", change " << nth;
            const Ref<ManifestTool::ResInfo> entry = manifest->GetResInfo(url);
            EXPECT_TRUE(entry && entry->MD5 == MD5Util::GetBufferMD5(AsBytes(content))) << url << ", change " << nth;
        }
        if (!wasFired)
            break;
        ++fired;
    }
    EXPECT_GT(fired, 10);
}

} // namespace
