/*
 * Moves camera presets, model poses and named transforms between Lua tables and C++ records. For
 * each type, OnTableParse reads fields by key and OnLuaString writes the same keys back, so a key
 * must change in both. Each parser holds its earlier reads apart from the object and changes it
 * only once the last read has succeeded. SaveData joins the preset's writer to an edit of existing
 * Lua data and returns the new text without storing it.
 */
#include "host/cameras/CameraConfigData.h"

#include "core/Format.h"
#include "core/Log.h"
#include "host/cameras/internal/PresetFields.h"
#include "host/scripthost/luadata/LuaTableExtend.h"
#include "host/scripthost/luadata/QxStringExtend.h"
#include "lua/DataSandbox.h"

using Read = LuaTableExtend;
using Write = QxStringExtend;
using presets::Field;

void CameraConfigData::OnTableParse(LuaTable& table) {
    // A failing read leaves only this temporary record half filled. Reading straight into the
    // members would mix old and new values after an error.
    const Ref<CameraConfigData> read = New<CameraConfigData>();
    read->key = Field(table, "key", &Read::GetString);
    read->maxDistance = Field(table, "maxdis", &Read::GetFloat);
    read->minDistance = Field(table, "minDis", &Read::GetFloat);
    read->offsetx = Field(table, "offsetx", &Read::GetFloat);
    read->offsety = Field(table, "offsety", &Read::GetFloat);
    read->elurx = Field(table, "elurx", &Read::GetFloat);
    read->elury = Field(table, "elury", &Read::GetFloat);
    read->elurz = Field(table, "elurz", &Read::GetFloat);
    read->fovValue = Field(table, "fov", &Read::GetFloat);
    read->mechaPostion = Field(table, "mechaPos", &Read::GetVector3);
    read->mechaRotElur = Field(table, "mechaRot", &Read::GetVector3);
    read->xLimtMinMax = Field(table, "xlimitMinMax", &Read::GetVector2);
    CloneData(read);
}

void CameraConfigData::OnLuaString(StringBuilder& sb) {
    Write::AddLuaString(sb, "key", key);
    Write::AddLuaNumber(sb, "maxdis", maxDistance);
    Write::AddLuaNumber(sb, "minDis", minDistance);
    Write::AddLuaNumber(sb, "offsetx", offsetx);
    Write::AddLuaNumber(sb, "offsety", offsety);
    Write::AddLuaNumber(sb, "elurx", elurx);
    Write::AddLuaNumber(sb, "elury", elury);
    Write::AddLuaNumber(sb, "elurz", elurz);
    Write::AddLuaNumber(sb, "fov", fovValue);
    Write::AddLuaVector3(sb, "mechaPos", mechaPostion);
    Write::AddLuaVector3(sb, "mechaRot", mechaRotElur);
    Write::AddLuaVector2(sb, "xlimitMinMax", xLimtMinMax);
}

void CameraConfigData::OnLuaEditor(StringBuilder&) {}

// A new field must be added here as well as in the parser and the writer. OnTableParse passes its
// result through this copy, so a field left out here would be read and then dropped.
void CameraConfigData::CloneData(const Ref<CameraConfigData>& other) {
    if (!other)
        return;
    key = other->key;
    maxDistance = other->maxDistance;
    minDistance = other->minDistance;
    offsetx = other->offsetx;
    offsety = other->offsety;
    elurx = other->elurx;
    elury = other->elury;
    elurz = other->elurz;
    fovValue = other->fovValue;
    mechaPostion = other->mechaPostion;
    mechaRotElur = other->mechaRotElur;
    xLimtMinMax = other->xLimtMinMax;
}

std::string CameraConfigData::SaveData(const std::string& str, const std::string& modleId) {
    const auto items = New<StringBuilder>();
    OnLuaString(*items);
    const std::string source = Write::RemoveLastDot(items->ToString());
    const lua::DataTableEdit edit = lua::EditDataTable(str, modleId, "maxdis", source);
    // An empty result means that the data returned no table, so callers should check for it before
    // replacing their text. A missing entry is a different case: `hadEntry` only decides whether
    // the second line is logged, and `rendered` is returned either way.
    if (!edit.returnedTable)
        return {};
    logging::Info("table in");
    if (edit.hadEntry)
        logging::Info("table in2" + edit.entryField);
    return edit.rendered;
}

void MecahConfigData::OnTableParse(LuaTable& table) {
    const Vector3 position = Field(table, "pos", &Read::GetVector3);
    // The last read can go straight into its member: if it fails, the assignment never happens and
    // `Postion` is still untouched.
    EulerAngles = Field(table, "rot", &Read::GetVector3);
    Postion = position;
}

void MecahConfigData::OnLuaString(StringBuilder& sb) {
    Write::AddLuaVector3(sb, "pos", Postion);
    Write::AddLuaVector3(sb, "rot", EulerAngles);
}

void MecahConfigData::OnLuaEditor(StringBuilder&) {}

void TransData::OnTableParse(LuaTable& table) {
    const std::string readName = Field(table, "n", &Read::GetString);
    const Vector3 readPosition = Field(table, "p", &Read::GetVector3);
    const Vector3 readAngles = Field(table, "r", &Read::GetVector3);
    const Vector3 readScale = Field(table, "s", &Read::GetVector3);
    const std::string readPath = Field(table, "path", &Read::GetString);
    // This must stay the last read, because it is the first to change a member. A read added after
    // it could fail with `islocal` already replaced.
    islocal = Field(table, "islocal", &Read::GetBool);
    name = readName;
    postion = readPosition;
    eulerAngles = readAngles;
    scale = readScale;
    path = readPath;
}

void TransData::OnLuaString(StringBuilder& sb) {
    Write::AddLuaString(sb, "n", name);
    Write::AddLuaVector3(sb, "p", postion);
    Write::AddLuaVector3(sb, "r", eulerAngles);
    Write::AddLuaVector3(sb, "s", scale);
    Write::AddLuaString(sb, "path", path);
    Write::AddLuaBool(sb, "islocal", islocal);
}

void TransData::OnLuaEditor(StringBuilder&) {}

void TeamShowConfig::OnTableParse(LuaTable& table) {
    const List<Ref<TransData>> records = presets::Field(table, "datas", [](LuaTable& source, std::string_view key) {
        return Read::GetDataList<TransData>(source, key);
    });
    // The map is built aside and assigned after the loop. With records named "a", "b", "a", the
    // third TryAdd fails and the error leaves `transDatas` with its former contents.
    Map<std::string, Ref<TransData>> byName;
    for (const Ref<TransData>& record : records)
        if (!byName.TryAdd(record->name, record))
            throw ArgumentError(text::Format("the team show names \"{0}\" twice under \"datas\"", record->name));
    transDatas = byName;
}

void TeamShowConfig::OnLuaString(StringBuilder& sb) {
    List<Ref<TransData>> records;
    // The map's keys are not written. Each record carries its name under "n", and the parser files
    // it by that, so a record stored under a different key comes back under its own name.
    for (const auto& [name, record] : transDatas)
        records.Add(record);
    Write::AddDataList(sb, records, "datas");
}

void TeamShowConfig::OnLuaEditor(StringBuilder&) {}

Ref<TransData> TeamShowConfig::GetTrans(const std::string& name) const {
    // Gives null for an unknown name. The record is shared with the map, so a change made to it
    // changes this configuration.
    return transDatas.GetOr(name, nullptr);
}
