#include "host/resources/download/LocalResFixUtil.h"

#include "core/File.h"
#include "core/Log.h"
#include "core/Number.h"
#include "host/resources/files/Utility.h"
#include "host/resources/manifest/MD5Util.h"
#include "host/scripthost/singleton/CoroutineManager.h"

using QxManifest = ManifestTool::QxManifest;
using ResInfo = ManifestTool::ResInfo;

namespace {

struct StoreScan {
    bool isNetFiles;
    std::string root;
    std::vector<std::string> paths;
    Ref<QxManifest> manifest = New<QxManifest>();
};

std::string WithSlashes(std::string_view path) {
    return text::Replace(path, "\\", "/");
}

/// `wanted` gets each path below the root.
std::vector<std::string> Collect(const std::string& root, auto wanted) {
    std::vector<std::string> paths;
    for (const std::string& name : file::List(root, file::Depth::Recursive)) {
        if (!file::IsLeftover(name) && wanted(name))
            paths.push_back(WithSlashes(file::Join(root, name)));
    }
    std::ranges::sort(paths);
    return paths;
}

Ref<ResInfo> Describe(const std::string& path, const std::string& url, bool isNetFiles) {
    // One such line would make the whole manifest unreadable.
    if (url.find_first_of("\t\r\n") != url.npos)
        throw FormatError("A manifest cannot list '" + path + "'");
    const auto entry = New<ResInfo>(isNetFiles);
    entry->Name = file::Name(path);
    entry->URL = url;
    entry->Size = static_cast<int>(number::CheckedCount({file::Reader(path).size()}, INT32_MAX, path.c_str()));
    entry->MD5 = MD5Util::GetFileMD5(path, false);
    entry->Step = isNetFiles ? -1 : 0;
    return entry;
}

} // namespace

Ref<Coroutine> LocalResFixUtil::StartFixEnumerator(const ProgressCallback& progressCallback,
                                                   const Action& completeCallback) {
    return CoroutineManager::Ins()->StartCoroutine(FixEnumerator(progressCallback, completeCallback));
}

Routine LocalResFixUtil::FixEnumerator(ProgressCallback progressCallback, Action completeCallback) {
    const std::string bundleRoot = WithSlashes(Tessik::Utility::AssetBundlesPlatformPath());
    const std::string dataRoot = WithSlashes(Tessik::Utility::ConfigsPath());
    const StoreScan bundles = {false, bundleRoot, CollectAssetBundlePaths(bundleRoot)};
    const StoreScan dataFiles = {true, dataRoot, CollectNetFilesPaths(dataRoot)};
    const auto totalCollectCount = static_cast<float>(bundles.paths.size() + dataFiles.paths.size());
    int curCheckIndex = 0;
    int64_t curCheckSize = 0;

    for (const StoreScan* store : {&bundles, &dataFiles}) {
        store->manifest->CreateSimple("0", ManifestTool::ResHead::GetDefaultTimeString(), 0,
                                      static_cast<int>(store->paths.size()));
        store->manifest->fullPath = store->root + std::string(ManifestTool::ABManifestName);
        for (const std::string& path : store->paths) {
            const Ref<ResInfo> entry = LoadResInfo(path, store->root, store->isNetFiles);
            if (entry) {
                store->manifest->AddResInfo(*entry);
                curCheckSize += entry->Size;
            }
            if (curCheckSize >= checkFileSizePerFrame) {
                curCheckSize = 0;
                co_yield nullptr;
            }
            progressCallback(static_cast<float>(++curCheckIndex) / totalCollectCount, entry);
        }
    }
    bundles.manifest->SaveManifest();
    dataFiles.manifest->SaveManifest();
    co_yield nullptr;
    completeCallback();
}

std::vector<std::string> LocalResFixUtil::CollectAssetBundlePaths(const std::string& root) {
    const std::string platformBundle = Tessik::Utility::GetPlatformName();
    return Collect(root, [&](const std::string& name) { return name == platformBundle || name.ends_with(".ab"); });
}

std::vector<std::string> LocalResFixUtil::CollectNetFilesPaths(const std::string& root) {
    return Collect(root, [](const std::string& name) {
        return !ignoreCollectNetFilesName.Contains(file::Name(name)) &&
               !ignoreCollectNetFilesExt.Contains(file::Extension(name));
    });
}

Ref<ResInfo> LocalResFixUtil::LoadResInfo(const std::string& filePath, const std::string& rootPath, bool isNetFiles) {
    if (!filePath.starts_with(rootPath) || !file::IsFile(filePath))
        return nullptr;
    try {
        return Describe(filePath, filePath.substr(rootPath.size()), isNetFiles);
    } catch (const Error& error) {
        logging::Warning(error.what());
        return nullptr;
    }
}
