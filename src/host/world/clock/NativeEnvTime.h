#pragma once

#include "core/Ref.h"
#include "engine/math/Vector4.h"

class NativeEnvTimeEngine;
class Texture;

/// The one time base of the animated environment, and the shader globals that say where its ground or water lies.
/// It runs on unscaled time, and only while a `NativeEnvTimeEngine` is enabled.
class NativeEnvTime {
public:
    /// Seconds; never reset.
    PROPERTY static float time();
    /// (time / 20, time, 2 x time, 3 x time), as "_EnvTime" has it.
    PROPERTY static Vector4 timeV4();
    /// 0 freezes the waves and every shader that reads "_EnvTime".
    PROPERTY static float timeScale();
    PROPERTY static void set_timeScale(float value);

    /// Advances the clock, at most once a frame.
    static void UpdateTime();

    /// Sets "_EnvLocation" and "_EnvHeight".
    static void SetEnvLocation(Vector4 location, float height);
    /// Sets "_EnvHeightNormalMap".
    static void SetEnvHeightmap(const Ref<Texture>& heightmap);
    static void ResetEnvLocation();

    /// Makes an object that keeps the clock running.
    static Ref<NativeEnvTimeEngine> GenerateEnvEngine(bool dontDestroy);
    static void DestroyEnvEngine(const Ref<NativeEnvTimeEngine>& engine);
    /// Leaves those on inactive objects.
    static void DestroyAllEnvEngine();

private:
    static inline int _lastUpdateFrame = 0;
    static inline float _time = 0.0f;
    static inline Vector4 _timeV4;
    static inline float _timeScale = 1.0f;
};
