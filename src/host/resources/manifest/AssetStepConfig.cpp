#include "host/resources/manifest/AssetStepConfig.h"

int AssetStepConfig::GetStep(const std::string& file) const {
    for (const Ref<Step>& step : steps) {
        if (step->files.Contains(file))
            return step->index;
    }
    return steps.Count();
}
