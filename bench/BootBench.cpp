#include <sys/stat.h>

#include <zlib.h>

#include <charconv>
#include <chrono>
#include <future>

#include "bench/Bench.h"
#include "core/File.h"
#include "engine/io/Gzip.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "host/resources/download/DownloadManager.h"
#include "host/resources/files/Utility.h"
#include "host/resources/manifest/MD5Util.h"
#include "host/resources/manifest/ManifestComparison.h"
#include "host/resources/manifest/ManifestManager.h"

using QxManifest = ManifestTool::QxManifest;
using Tessik::Utility;

namespace {

constexpr int kEntries = 20000;
const std::string kManifest(ManifestTool::ABManifestName);

/// A manifest of `kEntries` one-byte files in folders of a thousand.
std::string ManifestText(bool isNetFile) {
    std::string text = "commit\tdate\t1\t" + std::to_string(kEntries) + "\r\n";
    const std::string md5 = MD5Util::GetBufferMD5(AsBytes("x"));
    const char* kind = isNetFile ? "data" : "bundle";
    for (int index = 0; index < kEntries; ++index) {
        const std::string url = std::string(kind) + std::to_string(index / 1000) + "/file" + std::to_string(index);
        text += "file" + std::to_string(index) + "\t" + url + "\t" + md5 + "\t1\t0\r\n";
    }
    return text;
}

/// The three places of one store: the local files and manifest, the package's manifest and the servers' bytes.
struct Store {
    bool isNetFile;
    std::string localRoot;
    std::string packageRoot;
    std::string text;
    Bytes served;

    std::string LocalPath() const { return localRoot + kManifest; }
    std::string PackagePath() const { return packageRoot + kManifest; }

    void WriteLocalFiles() const {
        for (size_t start = text.find('\n') + 1; start < text.size();) {
            const size_t urlStart = text.find('\t', start) + 1;
            const std::string url = text.substr(urlStart, text.find('\t', urlStart) - urlStart);
            if (url.ends_with("/file0") || url.ends_with("000"))
                file::CreateDirectories(localRoot + file::Parent(url));
            file::WriteAtomically(localRoot + url, "x");
            start = text.find('\n', start) + 1;
        }
        file::WriteAtomically(LocalPath(), text);
    }
};

Store MakeStore(bool isNetFile) {
    Store store{.isNetFile = isNetFile,
                .localRoot = isNetFile ? Utility::ConfigsPath() : Utility::AssetBundlesPlatformPath(),
                .packageRoot =
                    isNetFile ? Utility::ConfigsStreamingAssetsPath() : Utility::AssetBundlesStreamingAssetsPath(),
                .text = ManifestText(isNetFile),
                .served = {}};
    store.served = gzip::Compress(AsBytes(store.text));
    file::WriteAtomically(store.PackagePath(), store.text);
    return store;
}

std::string Inflate(const Bytes& bytes) {
    z_stream stream{};
    inflateInit2(&stream, 16 + MAX_WBITS);
    std::string out(bytes.size() * 8, '\0');
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    while (true) {
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        if (inflate(&stream, Z_NO_FLUSH) == Z_STREAM_END)
            break;
        out.resize(out.size() * 2);
    }
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

/// Splits every entry line into its fields and reads its numbers.
size_t ParseLines(const std::string& text) {
    size_t sum = 0;
    for (size_t start = text.find('\n') + 1; start < text.size();) {
        const size_t end = text.find('\n', start);
        std::string_view fields[5];
        size_t from = start;
        for (std::string_view& field : fields) {
            const size_t tab = std::min(text.find('\t', from), end - 1);
            field = std::string_view(text).substr(from, tab - from);
            from = tab + 1;
        }
        int size = 0;
        int step = 0;
        std::from_chars(fields[3].begin(), fields[3].end(), size);
        std::from_chars(fields[4].begin(), fields[4].end(), step);
        sum += fields[0].size() + fields[1].size() + fields[2].size() + size + step;
        start = end + 1;
    }
    return sum;
}

/// The least that a start with nothing to fetch needs for one store: reading the local and the package manifest,
/// inflating the servers', parsing the three, and a `stat` for each local file.
size_t Floor(const Store& store) {
    const std::string local = file::ReadText(store.LocalPath());
    const std::string package = file::ReadText(store.PackagePath());
    const std::string remote = Inflate(store.served);
    size_t found = ParseLines(local) + ParseLines(package) + ParseLines(remote);
    std::string path = store.localRoot;
    for (size_t start = local.find('\n') + 1; start < local.size();) {
        const size_t urlStart = local.find('\t', start) + 1;
        path.resize(store.localRoot.size());
        path.append(local, urlStart, local.find('\t', urlStart) - urlStart);
        struct stat status;
        found += stat(path.c_str(), &status) == 0;
        start = local.find('\n', start) + 1;
    }
    return found;
}

/// The servers' manifest of a store, read by a worker as the boot does.
std::future<Ref<QxManifest>> ReadRemote(const Store& store) {
    return std::async(std::launch::async, [&store] {
        const auto remote = New<QxManifest>();
        remote->LoadFromBytes(store.served, store.isNetFile, true);
        return remote;
    });
}

/// Times frames, from the end of one to the end of the next.
class FrameClock {
public:
    void EndFrame() {
        frame::Run(0.0);
        const auto now = std::chrono::steady_clock::now();
        longest = std::max(longest, std::chrono::duration<double>(now - m_begin).count());
        m_begin = now;
    }

    double longest = 0.0;

private:
    std::chrono::steady_clock::time_point m_begin = std::chrono::steady_clock::now();
};

/// Queues what the servers' manifest of a store holds that the local store lacks, as the boot does: frames go on
/// while a worker reads the manifest, and the comparison goes a slice a frame. The manifest lives on, as the boot
/// keeps it.
Ref<QxManifest> CompareAndQueue(DownloadManager& manager, std::future<Ref<QxManifest>>& reading,
                                const Ref<QxManifest>& local, const Ref<QxManifest>& package, FrameClock& clock) {
    while (reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        clock.EndFrame();
    const Ref<QxManifest> remote = reading.get();
    manifest::RemoteComparison comparison(local, *remote, package);
    while (!comparison.Step(manifest::RemoteComparison::kFrameBudget,
                            [&](ManifestTool::ResInfo& entry) { manager.AddNeedDownload(entry); }))
        clock.EndFrame();
    return remote;
}

} // namespace

BENCH(BootResourceCheck) {
    const Store stores[] = {MakeStore(false), MakeStore(true)};
    for (const Store& store : stores)
        store.WriteLocalFiles();
    const auto object = New<SceneObject>("boot");
    const Ref<DownloadManager> manager = object->AddComponent<DownloadManager>();

    bool nothingQueued = false;
    // The manifests live on after the check, as the boot keeps them; they are freed untimed.
    Ref<QxManifest> locals[2];
    Ref<QxManifest> packages[2];
    Ref<QxManifest> remotes[2];
    bench::Compare(
        "check of two stores of 20000 entries with nothing to fetch", 2.0,
        [&] {
            // The boot loads the local and the package manifests, then asks for both servers' manifests at once.
            manager->ReInitAll();
            for (int index = 0; index < 2; ++index) {
                locals[index] = ManifestManager::LoadManifest(stores[index].LocalPath(), stores[index].isNetFile);
                packages[index] =
                    ManifestManager::LoadManifestFromStream(stores[index].PackagePath(), stores[index].isNetFile);
            }
            std::future<Ref<QxManifest>> readings[] = {ReadRemote(stores[0]), ReadRemote(stores[1])};
            FrameClock clock;
            for (int index = 0; index < 2; ++index)
                remotes[index] = CompareAndQueue(*manager, readings[index], locals[index], packages[index], clock);
            nothingQueued = !manager->CheckContainsDownload();
        },
        [&] {
            for (const Store& store : stores)
                bench::Keep(Floor(store));
        },
        5, [&] { locals[0] = locals[1] = packages[0] = packages[1] = remotes[0] = remotes[1] = nullptr; });
    bench::Check(nothingQueued, "every entry is found in its store");

    // A first install: the local stores are empty, so every entry is queued.
    manager->ReInitAll();
    for (int index = 0; index < 2; ++index) {
        file::RemoveAll(stores[index].localRoot);
        locals[index] = New<QxManifest>();
        locals[index]->fullPath = stores[index].LocalPath();
        locals[index]->parentDirPath = stores[index].localRoot;
        locals[index]->CreateSimple();
    }
    std::future<Ref<QxManifest>> readings[] = {ReadRemote(stores[0]), ReadRemote(stores[1])};
    FrameClock clock;
    for (int index = 0; index < 2; ++index)
        remotes[index] = CompareAndQueue(*manager, readings[index], locals[index], New<QxManifest>(), clock);
    clock.EndFrame();
    manager->CheckContainsDownload();
    bench::Check(manager->totalByteCount() == 2 * kEntries, "a first install queues every entry");
    bench::Report("longest frame while queueing a first install of 2 x 20000 entries (ms)", clock.longest * 1000.0,
                  10.0, "ms");

    // A first start that copies the data files out of the package: the comparison and the whole copy.
    manager->ReInitAll();
    file::RemoveAll(stores[1].localRoot);
    for (size_t start = stores[1].text.find('\n') + 1; start < stores[1].text.size();) {
        const size_t urlStart = stores[1].text.find('\t', start) + 1;
        const std::string url = stores[1].text.substr(urlStart, stores[1].text.find('\t', urlStart) - urlStart);
        file::WriteAtomically(stores[1].packageRoot + url, "x");
        start = stores[1].text.find('\n', start) + 1;
    }
    ManifestManager::m_localCfgManifest = New<QxManifest>();
    ManifestManager::m_localCfgManifest->fullPath = stores[1].LocalPath();
    ManifestManager::m_localCfgManifest->parentDirPath = stores[1].localRoot;
    ManifestManager::m_localCfgManifest->CreateSimple();
    const auto package = ManifestManager::LoadManifestFromStream(stores[1].PackagePath(), true);
    FrameClock copyClock;
    for (const Ref<ManifestTool::ResInfo>& entry : ManifestManager::m_localCfgManifest->CompareStreaming(*package))
        manager->AddNeedDownload(*entry);
    manager->CheckContainsDownload();
    bool copied = false;
    manager->StartDownload([&](bool) { copied = true; }, true, 5);
    while (!copied)
        copyClock.EndFrame();
    bench::Check(ManifestManager::m_localCfgManifest->resMap.Count() == kEntries, "every file is copied");
    bench::Report("longest frame of a copy of 20000 data files out of the package (ms)", copyClock.longest * 1000.0,
                  10.0, "ms");
    Object::DestroyImmediate(object);
}

/// The floor of the check above on its own, for timing the whole player's start against it.
BENCH(BootCheckFloor) {
    const Store stores[] = {MakeStore(false), MakeStore(true)};
    for (const Store& store : stores)
        store.WriteLocalFiles();
    double best = INFINITY;
    for (int round = 0; round < 5; ++round) {
        best = std::min(best, bench::Seconds([&] {
                            for (const Store& store : stores)
                                bench::Keep(Floor(store));
                        }));
    }
    bench::ReportFloor("inflate, parse and stat of two stores of 20000 entries (ms)", best * 1000.0, "ms");
}
