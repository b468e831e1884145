#pragma once

#include <unordered_set>

#include "engine/scene/Behaviour.h"

/// Advances the environment clock each frame. The global keyword "_ENV_TIME_ENABLE" is on while any is enabled.
class NativeEnvTimeEngine : public Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static void RefreshEngineKeywords();

    /// Instance ids.
    static inline std::unordered_set<int> _activeEngines;
    // The name scripts know it by, leading underscore included.
    static constexpr const char* _ENV_TIME_ENABLE_KEY = "_ENV_TIME_ENABLE"; // NOLINT(bugprone-reserved-identifier)
};
