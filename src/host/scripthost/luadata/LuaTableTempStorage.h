#pragma once

#include "engine/scene/Behaviour.h"
#include "lua/LuaReference.h"

/// Keeps one Lua table on a scene object.
class LuaTableTempStorage : public Behaviour {
public:
    PROPERTY Ref<LuaTable> theLuaTable() const;
    void SetTheLuaTable(const Ref<LuaTable>& table);

private:
    Ref<LuaTable> m_table;
};
