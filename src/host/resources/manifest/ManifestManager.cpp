/*
 * Each loader fills a new manifest and drops the load's own result, so a faulty text shows only
 * indirectly: `loadSuccess` is true, yet the file and package loaders leave no entries, while the
 * byte loader keeps the readable ones.
 */
#include "host/resources/manifest/ManifestManager.h"

using QxManifest = ManifestTool::QxManifest;

Ref<QxManifest> ManifestManager::LoadManifest(const std::string& fullpath, bool isNetFile, bool forceGZip) {
    const auto manifest = New<QxManifest>();
    manifest->LoadFromFile(fullpath, isNetFile, forceGZip);
    return manifest;
}

Ref<QxManifest> ManifestManager::LoadManifest(ByteView data, bool isNetFile, bool forceGZip) {
    const auto manifest = New<QxManifest>();
    manifest->LoadFromBytes(data, isNetFile, forceGZip);
    return manifest;
}

Ref<QxManifest> ManifestManager::LoadManifestFromStream(const std::string& fullpath, bool isNetFile, bool forceGZip) {
    const auto manifest = New<QxManifest>();
    manifest->LoadFromStream(fullpath, isNetFile, forceGZip);
    return manifest;
}
