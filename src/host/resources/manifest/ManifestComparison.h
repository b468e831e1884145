#pragma once

#include <chrono>
#include <functional>

#include "host/resources/manifest/ManifestTool.h"

namespace manifest {

/// `CompareRemote` a slice at a time, so that a store of many entries does not hold up a frame. The entries to
/// fetch come in the servers' order, the same as that of `CompareRemote`.
class RemoteComparison {
public:
    /// The time that one frame gives the comparisons.
    static constexpr std::chrono::microseconds kFrameBudget{3000};

    RemoteComparison(Ref<ManifestTool::QxManifest> local, const ManifestTool::QxManifest& remote,
                     Ref<ManifestTool::QxManifest> package);

    /// Compares entries until `budget` is spent; `needed` gets each that must be fetched. True once every entry
    /// was compared.
    bool Step(std::chrono::microseconds budget, const std::function<void(ManifestTool::ResInfo&)>& needed);

private:
    Ref<ManifestTool::QxManifest> m_local;
    Ref<ManifestTool::QxManifest> m_package;
    std::vector<Ref<ManifestTool::ResInfo>> m_entries;
    size_t m_next = 0;
};

} // namespace manifest
