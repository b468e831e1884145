#pragma once

#include <string>

#include "core/Collections.h"

/// The download-step table, which scripts fill.
class AssetStepConfig final : public RefCounted {
public:
    class Step final : public RefCounted {
    public:
        int index = 0;
        List<std::string> files;
    };

    List<std::string> keepFiles;
    List<Ref<Step>> steps;

    /// The `index` of the first step that lists exactly `file`; the number of steps when none does.
    int GetStep(const std::string& file) const;
};
