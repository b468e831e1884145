#include "host/resources/manifest/ManifestComparison.h"

namespace manifest {

RemoteComparison::RemoteComparison(Ref<ManifestTool::QxManifest> local, const ManifestTool::QxManifest& remote,
                                   Ref<ManifestTool::QxManifest> package)
    : m_local(std::move(local)), m_package(std::move(package)) {
    m_entries.reserve(remote.resMap.Count());
    remote.resMap.ForEach(
        [&](const std::string&, const Ref<ManifestTool::ResInfo>& entry) { m_entries.push_back(entry); });
}

bool RemoteComparison::Step(std::chrono::microseconds budget,
                            const std::function<void(ManifestTool::ResInfo&)>& needed) {
    // The clock is read every few entries: one comparison is a lookup and at most one `stat`.
    constexpr size_t kBetweenLooks = 64;
    const auto end = std::chrono::steady_clock::now() + budget;
    while (m_next < m_entries.size()) {
        const size_t sliceEnd = std::min(m_next + kBetweenLooks, m_entries.size());
        for (; m_next < sliceEnd; ++m_next) {
            if (m_local->NeedsFetch(*m_entries[m_next], m_package))
                needed(*m_entries[m_next]);
        }
        if (std::chrono::steady_clock::now() >= end)
            break;
    }
    return m_next == m_entries.size();
}

} // namespace manifest
