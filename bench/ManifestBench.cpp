#include <sys/stat.h>

#include "bench/Bench.h"
#include "core/File.h"
#include "host/resources/manifest/MD5Util.h"
#include "host/resources/manifest/ManifestManager.h"

namespace {

/// A store of `count` one-byte files in folders of a thousand, and its manifest's text.
std::string MakeStore(const std::string& root, int count) {
    std::string text = "commit\tdate\t1\t" + std::to_string(count) + "\r\n";
    const std::string md5 = MD5Util::GetBufferMD5(AsBytes("x"));
    for (int index = 0; index < count; ++index) {
        const std::string url = "folder" + std::to_string(index / 1000) + "/file" + std::to_string(index) + ".bin";
        if (index % 1000 == 0)
            file::CreateDirectories(root + file::Parent(url));
        file::WriteAtomically(root + url, "x");
        text += "file" + std::to_string(index) + ".bin\t" + url + "\t" + md5 + "\t1\t0\r\n";
    }
    file::WriteAtomically(root + std::string(ManifestTool::ABManifestName), text);
    return text;
}

/// The least that the work needs: one pass over each text, and a `stat` for each entry of the local one.
size_t PassAndStat(const std::string& root, const std::string& local, const std::string& remote) {
    size_t found = std::ranges::count(remote, '\n');
    std::string path = root;
    for (size_t start = local.find('\n') + 1; start < local.size();) {
        const size_t end = local.find('\n', start);
        const size_t urlStart = local.find('\t', start) + 1;
        path.resize(root.size());
        path.append(local, urlStart, local.find('\t', urlStart) - urlStart);
        struct stat status;
        found += stat(path.c_str(), &status) == 0;
        start = end + 1;
    }
    return found;
}

} // namespace

BENCH(Manifests) {
    for (const int count : {20000, 200000}) {
        const std::string root = bench::ScratchFolder() + "/store" + std::to_string(count) + "/";
        const std::string text = MakeStore(root, count);
        size_t needed = 1;
        size_t found = 0;
        // The manifests live on after the comparison, as the boot keeps them; they are freed untimed.
        Ref<ManifestTool::QxManifest> local;
        Ref<ManifestTool::QxManifest> remote;
        bench::Compare(
            "load and compare manifests of " + std::to_string(count) + " entries", 2.0,
            [&] {
                local = ManifestManager::LoadManifest(root + std::string(ManifestTool::ABManifestName), true);
                remote = ManifestManager::LoadManifest(AsBytes(text), true);
                needed = local->CompareRemote(*remote, nullptr).Count();
            },
            [&] {
                const std::string local = file::ReadText(root + std::string(ManifestTool::ABManifestName));
                found = PassAndStat(root, local, text);
            },
            5, [&] { local = remote = nullptr; });
        bench::Check(needed == 0, "every file is found in the store");
        // Each line of the served text, and each stored file.
        bench::Check(found == 2 * static_cast<size_t>(count) + 1, "the floor finds every file in the store too");
    }
}
