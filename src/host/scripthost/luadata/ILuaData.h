#pragma once

#include "host/services/util/StringBuilder.h"
#include "lua/LuaReference.h"

namespace luadata {

/// Whether records also write their editor items; scripts set it as `LuaDataManager.ToEditor`.
inline bool toEditor = false;

} // namespace luadata

/// A record that is stored as a Lua table: `class Track : public RefCounted, public ILuaData`.
class ILuaData {
public:
    /// Fills the record, with the readers of `LuaTableExtend`.
    virtual void OnTableParse(LuaTable& table) = 0;
    /// Appends the record's fields, with the appenders of `QxStringExtend`.
    virtual void OnLuaString(StringBuilder& sb) = 0;
    /// Appends the fields that only authoring tools need, while `LuaDataManager::ToEditor` is set.
    virtual void OnLuaEditor(StringBuilder& sb) = 0;

protected:
    ~ILuaData() = default;
};

/// A record that stores nothing until its operations are overridden.
class LuaDataBase : public RefCounted, public ILuaData {
public:
    void OnTableParse(LuaTable& table) override;
    void OnLuaString(StringBuilder& sb) override;
    void OnLuaEditor(StringBuilder& sb) override;
    virtual void CopySelf(LuaTable& table);
};
