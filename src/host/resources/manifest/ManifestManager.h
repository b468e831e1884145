#pragma once

#include "host/resources/manifest/ManifestTool.h"

/// The manifests of the running game: for the bundle store (Res) and the data-file store (Cfg), the local one, the
/// package's and the servers'. Each is absent until the boot loads it.
class ManifestManager {
public:
    static inline Ref<ManifestTool::QxManifest> m_localResManifest;
    static inline Ref<ManifestTool::QxManifest> m_streamResManifest;
    static inline Ref<ManifestTool::QxManifest> m_remoteResManifest;
    static inline Ref<ManifestTool::QxManifest> m_localCfgManifest;
    static inline Ref<ManifestTool::QxManifest> m_streamCfgManifest;
    static inline Ref<ManifestTool::QxManifest> m_remoteCfgManifest;

    // Each of these gives a manifest whatever happens: test its `loadSuccess`.

    static Ref<ManifestTool::QxManifest> LoadManifest(const std::string& fullpath, bool isNetFile,
                                                      bool forceGZip = false);
    static Ref<ManifestTool::QxManifest> LoadManifest(ByteView data, bool isNetFile, bool forceGZip = false);
    static Ref<ManifestTool::QxManifest> LoadManifestFromStream(const std::string& fullpath, bool isNetFile,
                                                                bool forceGZip = false);
};
