/*
 * Keeps a running environment time in static members and hands it to shaders as a global vector,
 * beside the globals for location, height and height map. Enabled engine components drive
 * UpdateTime from their own Update, so they share one clock.
 */
#include "host/world/clock/NativeEnvTime.h"

#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Time.h"
#include "host/world/clock/NativeEnvTimeEngine.h"

namespace {

const int EnvTime = Shader::PropertyToID("_EnvTime");
const int EnvLocation = Shader::PropertyToID("_EnvLocation");
const int EnvHeight = Shader::PropertyToID("_EnvHeight");
const int EnvHeightNormalMap = Shader::PropertyToID("_EnvHeightNormalMap");

} // namespace

float NativeEnvTime::time() {
    return _time;
}

Vector4 NativeEnvTime::timeV4() {
    return _timeV4;
}

float NativeEnvTime::timeScale() {
    return _timeScale;
}

void NativeEnvTime::set_timeScale(float value) {
    _timeScale = value;
}

void NativeEnvTime::UpdateTime() {
    // With several engines enabled, the first call in a frame moves the clock and the rest return
    // here, so its speed does not depend on their number.
    if (Time::frameCount() == _lastUpdateFrame)
        return;
    _lastUpdateFrame = Time::frameCount();
    // Adding scaled steps, rather than scaling a total, lets a new time scale change the pace
    // without a jump in the time.
    _time += Time::unscaledDeltaTime() * _timeScale;
    // At 40 seconds this gives (2, 40, 80, 120).
    _timeV4 = {_time / 20.0f, _time, _time * 2.0f, _time * 3.0f};
    Shader::SetGlobalVector(EnvTime, _timeV4);
}

void NativeEnvTime::SetEnvLocation(Vector4 location, float height) {
    Shader::SetGlobalVector(EnvLocation, location);
    Shader::SetGlobalFloat(EnvHeight, height);
}

void NativeEnvTime::SetEnvHeightmap(const Ref<Texture>& heightmap) {
    Shader::SetGlobalTexture(EnvHeightNormalMap, heightmap);
}

void NativeEnvTime::ResetEnvLocation() {
    SetEnvLocation({0.0f, 0.0f, 1.0f, 1.0f}, 0.0f);
    SetEnvHeightmap(nullptr);
}

Ref<NativeEnvTimeEngine> NativeEnvTime::GenerateEnvEngine(bool dontDestroy) {
    const Ref<SceneObject> object = New<SceneObject>("NativeEnvTimeEngine");
    if (dontDestroy)
        Object::DontDestroyOnLoad(*object);
    return object->AddComponent<NativeEnvTimeEngine>();
}

void NativeEnvTime::DestroyEnvEngine(const Ref<NativeEnvTimeEngine>& engine) {
    // The whole object goes, with whatever other components it carries.
    if (engine)
        Object::Destroy(&engine->gameObject());
}

void NativeEnvTime::DestroyAllEnvEngine() {
    for (const Ref<Object>& engine : Object::FindObjectsOfType(TypeOf<NativeEnvTimeEngine>()))
        DestroyEnvEngine(Cast<NativeEnvTimeEngine>(engine));
}
