/*
 * Tracks the enabled engines by instance id, so that the shader keyword goes off only when the
 * last of them is disabled, while each engine's Update asks the shared clock to advance.
 */
#include "host/world/clock/NativeEnvTimeEngine.h"

#include "engine/graphics/Shader.h"
#include "host/world/clock/NativeEnvTime.h"

void NativeEnvTimeEngine::OnEnable() {
    _activeEngines.insert(GetInstanceID());
    RefreshEngineKeywords();
}

void NativeEnvTimeEngine::OnDisable() {
    _activeEngines.erase(GetInstanceID());
    RefreshEngineKeywords();
}

void NativeEnvTimeEngine::Update() {
    NativeEnvTime::UpdateTime();
}

void NativeEnvTimeEngine::RefreshEngineKeywords() {
    if (_activeEngines.empty())
        Shader::DisableKeyword(_ENV_TIME_ENABLE_KEY);
    else
        Shader::EnableKeyword(_ENV_TIME_ENABLE_KEY);
}
