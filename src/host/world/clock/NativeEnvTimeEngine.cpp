#include "host/world/clock/NativeEnvTimeEngine.h"

#include "engine/graphics/Shader.h"
#include "host/world/clock/NativeEnvTime.h"

namespace {

constexpr const char* kEnableKeyword = "_ENV_TIME_ENABLE";

} // namespace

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
        Shader::DisableKeyword(kEnableKeyword);
    else
        Shader::EnableKeyword(kEnableKeyword);
}
