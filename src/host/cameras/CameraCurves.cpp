/*
 * Reads and writes the curve sets of resting and moving cameras, one Lua key for each curve. Both
 * parsers go through ReadCurve and both writers through WriteCurve, so missing curves are treated
 * alike in the two types.
 */
#include "host/cameras/CameraCurves.h"

#include "host/cameras/internal/PresetFields.h"
#include "host/scripthost/luadata/LuaTableExtend.h"
#include "host/scripthost/luadata/QxStringExtend.h"

namespace {

Ref<AnimationCurve> ReadCurve(LuaTable& table, std::string_view key) {
    return presets::Field(
        table, key, [](LuaTable& source, std::string_view name) { return LuaTableExtend::GetCurve(source, name); });
}

/// An absent curve is written as an empty one, which reads back the same as a missing key.
void WriteCurve(StringBuilder& sb, std::string_view key, const Ref<AnimationCurve>& curve) {
    // The temporary empty curve lives until the call returns, so the reference passed on stays
    // valid for its whole use.
    QxStringExtend::AddLuaCurve(sb, key, curve ? *curve : *New<AnimationCurve>());
}

} // namespace

void CameraStaticCurve::OnTableParse(LuaTable& table) {
    Ref<AnimationCurve> fov = ReadCurve(table, "fov");
    Ref<AnimationCurve> right = ReadCurve(table, "offsetx");
    Ref<AnimationCurve> up = ReadCurve(table, "offsety");
    // The last read may assign its member directly, since nothing after it can fail on the table.
    // The three before it wait in locals, so an error in "lookx" leaves all four curves unchanged.
    lookeulerx = ReadCurve(table, "lookx");
    fovCure = fov;
    offsetxCure = right;
    offsetyCure = up;
}

void CameraStaticCurve::OnLuaString(StringBuilder& sb) {
    WriteCurve(sb, "fov", fovCure);
    WriteCurve(sb, "offsetx", offsetxCure);
    WriteCurve(sb, "offsety", offsetyCure);
    WriteCurve(sb, "lookx", lookeulerx);
}

void CameraStaticCurve::OnLuaEditor(StringBuilder&) {}

void CameraMovingCure::OnTableParse(LuaTable& table) {
    Ref<AnimationCurve> fov = ReadCurve(table, "fov");
    Ref<AnimationCurve> right = ReadCurve(table, "offsetx");
    // "offsety" is read last here, so it is the one that needs no local.
    offsetyCure = ReadCurve(table, "offsety");
    fovCure = fov;
    offsetxCure = right;
}

void CameraMovingCure::OnLuaString(StringBuilder& sb) {
    WriteCurve(sb, "fov", fovCure);
    WriteCurve(sb, "offsetx", offsetxCure);
    WriteCurve(sb, "offsety", offsetyCure);
}

void CameraMovingCure::OnLuaEditor(StringBuilder&) {}
