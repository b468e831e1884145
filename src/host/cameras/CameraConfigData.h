#pragma once

#include "core/Collections.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "host/scripthost/luadata/ILuaData.h"

/// A camera preset: the camera looks along Euler(`elurx`, `elury`, `elurz`) at `mechaPostion` moved by `offsetx` along
/// its right and `offsety` up, from `maxDistance` behind. Metres and degrees. Its Lua keys keep their authored
/// spelling ("maxdis" beside "minDis").
class CameraConfigData : public RefCounted, public ILuaData {
public:
    std::string key;
    float maxDistance = 0.0f;
    float minDistance = 0.0f;
    float offsetx = 0.0f;
    float offsety = 0.0f;
    float elurx = 0.0f;
    float elury = 0.0f;
    float elurz = 0.0f;
    float fovValue = 0.0f;
    /// The model's place and turn.
    Vector3 mechaPostion;
    Vector3 mechaRotElur;
    /// The pitch's range, least first.
    Vector2 xLimtMinMax{-2.0f, 40.0f};

    /// A table without "xlimitMinMax" gives (0, 0). A field of the wrong type is an error that names its key, and
    /// leaves the record as it was.
    void OnTableParse(LuaTable& table) override;
    void OnLuaString(StringBuilder& sb) override;
    void OnLuaEditor(StringBuilder& sb) override;
    /// Every field of `other`; nothing without it.
    void CloneData(const Ref<CameraConfigData>& other);

    /// Authoring: runs `str` as Lua data in a state of its own, with nothing in it, and when its table holds a table
    /// under `modleId`, stores there this record's source in its place. Gives the text form of the table, or empty
    /// when the data gave none.
    std::string SaveData(const std::string& str, const std::string& modleId);
};

/// A model's pose.
class MecahConfigData : public RefCounted, public ILuaData {
public:
    Vector3 Postion;
    Vector3 EulerAngles;

    void OnTableParse(LuaTable& table) override;
    void OnLuaString(StringBuilder& sb) override;
    void OnLuaEditor(StringBuilder& sb) override;
};

/// A named transform of a team show.
class TransData : public RefCounted, public ILuaData {
public:
    std::string name;
    Vector3 postion;
    Vector3 eulerAngles;
    Vector3 scale;
    std::string path;
    /// Whether the three vectors are local ones.
    bool islocal = false;

    void OnTableParse(LuaTable& table) override;
    void OnLuaString(StringBuilder& sb) override;
    void OnLuaEditor(StringBuilder& sb) override;
};

/// The transforms of a team show by name; in Lua a list under "datas".
class TeamShowConfig : public RefCounted, public ILuaData {
public:
    Map<std::string, Ref<TransData>> transDatas;

    /// A name that comes twice is an error, and the map stays as it was.
    void OnTableParse(LuaTable& table) override;
    void OnLuaString(StringBuilder& sb) override;
    void OnLuaEditor(StringBuilder& sb) override;
    Ref<TransData> GetTrans(const std::string& name) const;
};
