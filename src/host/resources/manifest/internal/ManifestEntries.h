#pragma once

#include "host/resources/manifest/ManifestTool.h"

namespace manifest {

/// Gives the entry its URL's place in the map, and appends it to the list of its step.
inline void Store(ManifestTool::QxManifest& target, ManifestTool::ResInfo& entry) {
    target.resMap.Set(entry.URL, &entry);
    if (const auto* bucket = target.stepResMap.Find(entry.Step))
        bucket->Add(&entry);
    else
        target.stepResMap.Set(entry.Step, {&entry});
}

} // namespace manifest
