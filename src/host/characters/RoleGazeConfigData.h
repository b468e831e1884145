#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "host/scripthost/luadata/ILuaData.h"

/// Angle ranges of one direction, in degrees, each (minimum, maximum).
class GazeTurnData : public LuaDataBase {
public:
    /// The cone in which the spot counts as gazed at.
    Vector2 gazeTurnMinMax;
    Vector2 eyeTurnMinMax;
    Vector2 headTurnMinMax;

    void OnTableParse(LuaTable& table) override;
    void OnLuaString(StringBuilder& sb) override;
    void OnLuaEditor(StringBuilder& sb) override;
};

/// One posture of gazing: the head's speeds and the angle ranges.
class GazeData : public LuaDataBase {
public:
    /// Per second.
    float horizontalGazeSpeed = 5.0f;
    float verticalGazeSpeed = 3.0f;
    float startHeadSpeed = 2.0f;
    float stopHeadSpeed = 4.0f;
    Ref<GazeTurnData> horizontalTurnData;
    Ref<GazeTurnData> verticalTurnData;
    /// Degrees of extra head pitch, positive downward, that the head comes to.
    float defaulTargetOffset = 9.0f;
    /// The forward part of the unit direction to the spot must exceed this.
    float zoffset = 0.0f;

    static Ref<GazeData> StandDefaultData();
    static Ref<GazeData> MovingDefaultData();

    void OnTableParse(LuaTable& table) override;
    void OnLuaString(StringBuilder& sb) override;
    void OnLuaEditor(StringBuilder& sb) override;
};

/// The gaze settings of one character model.
class RoleGazeConfigData : public LuaDataBase {
public:
    Ref<GazeData> StandGazeData = GazeData::StandDefaultData();
    Ref<GazeData> MoveGazeData = GazeData::MovingDefaultData();
    /// Kept for the scripts.
    float EyeBindShapeMaxValue = 50.0f;
    /// Metres.
    float GazeRange = 5.0f;
    Ref<AnimationCurve> startCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    Ref<AnimationCurve> stopCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    /// Eye angle to blend-shape weight.
    Ref<AnimationCurve> eyeHorizontalCurve = AnimationCurve::Linear(-60, -100, 60, 100);
    Ref<AnimationCurve> eyeVerticalCurve = AnimationCurve::Linear(-50, -100, 50, 100);

    static Ref<RoleGazeConfigData> GetDefaultData();
    /// "rg" and the model id.
    static std::string GetConfigKey(const std::string& modleId);

    void OnTableParse(LuaTable& table) override;
    void OnLuaString(StringBuilder& sb) override;
    void OnLuaEditor(StringBuilder& sb) override;
};
