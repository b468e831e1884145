#include "host/scripthost/luadata/LuaTableTempStorage.h"

Ref<LuaTable> LuaTableTempStorage::theLuaTable() const {
    return m_table;
}

void LuaTableTempStorage::SetTheLuaTable(const Ref<LuaTable>& table) {
    m_table = table;
}
