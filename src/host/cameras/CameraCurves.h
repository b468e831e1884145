#pragma once

#include "engine/math/AnimationCurve.h"
#include "host/scripthost/luadata/ILuaData.h"

/// A resting camera's curves over the camera's distance: field of view, the focus's offsets to the right and up, and
/// the pitch. A curve of the wrong type is an error that names its key, and leaves the set as it was.
class CameraStaticCurve : public LuaDataBase {
public:
    Ref<AnimationCurve> fovCure;
    Ref<AnimationCurve> offsetxCure;
    Ref<AnimationCurve> offsetyCure;
    Ref<AnimationCurve> lookeulerx;

    void OnTableParse(LuaTable& table) override;
    void OnLuaString(StringBuilder& sb) override;
    void OnLuaEditor(StringBuilder& sb) override;
};

/// A moving camera's curves, without the pitch.
class CameraMovingCure : public LuaDataBase {
public:
    Ref<AnimationCurve> fovCure;
    Ref<AnimationCurve> offsetxCure;
    Ref<AnimationCurve> offsetyCure;

    void OnTableParse(LuaTable& table) override;
    void OnLuaString(StringBuilder& sb) override;
    void OnLuaEditor(StringBuilder& sb) override;
};

/// Depth-of-field curves, kept in assets; they are not exchanged with Lua.
class ImageEffectDepthCure : public LuaDataBase {
public:
    Ref<AnimationCurve> DepthFieldStart;
    Ref<AnimationCurve> DepthFieldEnd;
    Ref<AnimationCurve> DepthFieldRange;
};

/// Depth-of-field settings for one camera distance.
struct ImageEffectDepthData {
    float distance = 0.0f;
    float depthFieldStart = 0.0f;
    float depthFieldEnd = 0.0f;
    float depthFieldRange = 0.0f;
};
