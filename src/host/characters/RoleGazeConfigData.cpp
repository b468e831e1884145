/*
 * Converts gaze settings between script tables and records, and supplies the defaults for standing
 * and moving. Reading and writing use the same key strings, so a key has to be changed on both
 * sides together. A model's record nests two postures, each of which nests a horizontal and a
 * vertical set of ranges, and every level handles its own keys. Absent records and curves are
 * replaced by new ones on writing, so the writers do not dereference none.
 */
#include "host/characters/RoleGazeConfigData.h"

#include "host/scripthost/luadata/LuaTableExtend.h"
#include "host/scripthost/luadata/QxStringExtend.h"

namespace {

Vector2 ReadRange(LuaTable& table, std::string_view key) {
    // The pair arrives in a `Vector3`, of which x is the minimum and y the maximum.
    const Vector3 range = LuaTableExtend::GetVector2(table, key);
    return {range.x, range.y};
}

Ref<GazeTurnData> Turn(Vector2 gaze, Vector2 eye, Vector2 head) {
    const Ref<GazeTurnData> turn = New<GazeTurnData>();
    turn->gazeTurnMinMax = gaze;
    turn->eyeTurnMinMax = eye;
    turn->headTurnMinMax = head;
    return turn;
}

// Sets every field, so the defaults declared in the class do not show in postures built here: the
// head speeds become 1 instead of 2 and 4, and the target offset 0 instead of 9.
Ref<GazeData> Posture(float horizontal, float vertical, Ref<GazeTurnData> across, Ref<GazeTurnData> upright,
                      float zoffset) {
    const Ref<GazeData> data = New<GazeData>();
    data->horizontalGazeSpeed = horizontal;
    data->verticalGazeSpeed = vertical;
    data->startHeadSpeed = 1;
    data->stopHeadSpeed = 1;
    data->horizontalTurnData = std::move(across);
    data->verticalTurnData = std::move(upright);
    data->defaulTargetOffset = 0;
    data->zoffset = zoffset;
    return data;
}

void WriteCurve(StringBuilder& sb, std::string_view key, const Ref<AnimationCurve>& curve) {
    // The temporary reference lives until the end of the statement, so a newly made curve outlasts
    // the call that reads it.
    QxStringExtend::AddLuaCurve(sb, key, curve ? *curve : *New<AnimationCurve>());
}

/// An absent record is written as a new one, which is what reading its key back gives.
template <class T>
void WriteData(StringBuilder& sb, std::string_view key, const Ref<T>& data) {
    QxStringExtend::AddLuaData(sb, key, data ? *data : *New<T>());
}

} // namespace

void GazeTurnData::OnTableParse(LuaTable& table) {
    gazeTurnMinMax = ReadRange(table, "gaze");
    eyeTurnMinMax = ReadRange(table, "eye");
    headTurnMinMax = ReadRange(table, "head");
}

void GazeTurnData::OnLuaString(StringBuilder& sb) {
    QxStringExtend::AddLuaVector2(sb, "gaze", gazeTurnMinMax);
    QxStringExtend::AddLuaVector2(sb, "eye", eyeTurnMinMax);
    QxStringExtend::AddLuaVector2(sb, "head", headTurnMinMax);
}

void GazeTurnData::OnLuaEditor(StringBuilder& /*sb*/) {}

Ref<GazeData> GazeData::StandDefaultData() {
    // The ranges are given as gaze, eye and head. The negative z offset also admits spots behind
    // the side line: one 120 degrees off forward has a z of -0.5 and passes, one 130 degrees off
    // has about -0.64 and does not.
    return Posture(5, 3, Turn({-140, 140}, {-60, 60}, {-40, 40}), Turn({-90, 90}, {-50, 50}, {-10, 25}), -0.63185f);
}

Ref<GazeData> GazeData::MovingDefaultData() {
    // With a z offset of 0 the spot must lie in front, unlike in the standing posture.
    return Posture(5, 1, Turn({-80, 80}, {-30, 30}, {-30, 30}), Turn({-40, 40}, {-90, 90}, {-15, 10}), 0.0f);
}

void GazeData::OnTableParse(LuaTable& table) {
    horizontalGazeSpeed = LuaTableExtend::GetFloat(table, "horGazeSp");
    verticalGazeSpeed = LuaTableExtend::GetFloat(table, "verGazeSp");
    startHeadSpeed = LuaTableExtend::GetFloat(table, "starHeadSp");
    stopHeadSpeed = LuaTableExtend::GetFloat(table, "stopHeadSp");
    horizontalTurnData = LuaTableExtend::GetData<GazeTurnData>(table, "horTurn");
    verticalTurnData = LuaTableExtend::GetData<GazeTurnData>(table, "verTurn");
    defaulTargetOffset = LuaTableExtend::GetFloat(table, "dfOffset");
    zoffset = LuaTableExtend::GetFloat(table, "zoffset");
}

void GazeData::OnLuaString(StringBuilder& sb) {
    QxStringExtend::AddLuaNumber(sb, "horGazeSp", horizontalGazeSpeed);
    QxStringExtend::AddLuaNumber(sb, "verGazeSp", verticalGazeSpeed);
    QxStringExtend::AddLuaNumber(sb, "starHeadSp", startHeadSpeed);
    QxStringExtend::AddLuaNumber(sb, "stopHeadSp", stopHeadSpeed);
    QxStringExtend::AddLuaNumber(sb, "dfOffset", defaulTargetOffset);
    QxStringExtend::AddLuaNumber(sb, "zoffset", zoffset);
    WriteData(sb, "horTurn", horizontalTurnData);
    WriteData(sb, "verTurn", verticalTurnData);
}

void GazeData::OnLuaEditor(StringBuilder& /*sb*/) {}

Ref<RoleGazeConfigData> RoleGazeConfigData::GetDefaultData() {
    // The member initialisers do the work and build both postures anew, so records made here do
    // not share them.
    return New<RoleGazeConfigData>();
}

std::string RoleGazeConfigData::GetConfigKey(const std::string& modleId) {
    return "rg" + modleId;
}

void RoleGazeConfigData::OnTableParse(LuaTable& table) {
    // Each posture is replaced as a whole and not merged, so the standing and moving defaults do
    // not fill in for single values that the table leaves out.
    StandGazeData = LuaTableExtend::GetData<GazeData>(table, "stand");
    MoveGazeData = LuaTableExtend::GetData<GazeData>(table, "move");
    EyeBindShapeMaxValue = LuaTableExtend::GetFloat(table, "eyeBindShapeMax");
    GazeRange = LuaTableExtend::GetFloat(table, "gazeRange");
    startCurve = LuaTableExtend::GetCurve(table, "startCurve");
    stopCurve = LuaTableExtend::GetCurve(table, "stopCurve");
    // The key is looked up first, so data without an eye curve gets the same line as the field's
    // initialiser: -60 to 60 degrees maps to -100 to 100, and 30 degrees gives 50.
    eyeHorizontalCurve = table.Get<Ref<LuaTable>>("eyeHorizontalCurve")
                             ? LuaTableExtend::GetCurve(table, "eyeHorizontalCurve")
                             : AnimationCurve::Linear(-60, -100, 60, 100);
    eyeVerticalCurve = table.Get<Ref<LuaTable>>("eyeVerticalCurve")
                           ? LuaTableExtend::GetCurve(table, "eyeVerticalCurve")
                           : AnimationCurve::Linear(-50, -100, 50, 100);
}

void RoleGazeConfigData::OnLuaString(StringBuilder& sb) {
    WriteData(sb, "stand", StandGazeData);
    WriteData(sb, "move", MoveGazeData);
    QxStringExtend::AddLuaNumber(sb, "eyeBindShapeMax", EyeBindShapeMaxValue);
    QxStringExtend::AddLuaNumber(sb, "gazeRange", GazeRange);
    WriteCurve(sb, "startCurve", startCurve);
    WriteCurve(sb, "stopCurve", stopCurve);
    WriteCurve(sb, "eyeVerticalCurve", eyeVerticalCurve);
    WriteCurve(sb, "eyeHorizontalCurve", eyeHorizontalCurve);
}

void RoleGazeConfigData::OnLuaEditor(StringBuilder& /*sb*/) {}
