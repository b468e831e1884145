#pragma once

#include "engine/scene/Coroutine.h"
#include "host/resources/manifest/ManifestTool.h"

/// The repair pass: rebuilds both local manifest files from what is on the disk, spread over frames. It writes
/// nothing before its end, and leaves the manifests that `ManifestManager` holds alone.
class LocalResFixUtil {
public:
    /// Takes the progress, 0 to 1, and the entry just made, which is absent for an unreadable file.
    using ProgressCallback = Delegate<void(float, Ref<ManifestTool::ResInfo>)>;

    /// Names and extensions that do not count as data files.
    static inline HashSet<std::string, text::IgnoreCaseHash, text::IgnoreCaseEqual> ignoreCollectNetFilesName = {
        "Manifest.txt"};
    static inline HashSet<std::string, text::IgnoreCaseHash, text::IgnoreCaseEqual> ignoreCollectNetFilesExt = {
        ".meta", ".DS_Store", ".svn"};
    /// The pass waits a frame once it has hashed this many bytes, counting whole files.
    static inline int checkFileSizePerFrame = 0x80000;

    /// Runs the pass on the `CoroutineManager`.
    static Ref<Coroutine> StartFixEnumerator(const ProgressCallback& progressCallback = nullptr,
                                             const Action& completeCallback = nullptr);
    static Routine FixEnumerator(ProgressCallback progressCallback = nullptr, Action completeCallback = nullptr);

    /// Full paths, sorted.
    static std::vector<std::string> CollectAssetBundlePaths(const std::string& root);
    static std::vector<std::string> CollectNetFilesPaths(const std::string& root);
    /// Nothing for a file that is missing, cannot be read, or lies outside the root.
    static Ref<ManifestTool::ResInfo> LoadResInfo(const std::string& filePath, const std::string& rootPath,
                                                  bool isNetFiles);
};
