/*
 * Empty bodies let a derived record override only the operations that it needs.
 */
#include "host/scripthost/luadata/ILuaData.h"

void LuaDataBase::OnTableParse([[maybe_unused]] LuaTable& table) {}

void LuaDataBase::OnLuaString([[maybe_unused]] StringBuilder& sb) {}

void LuaDataBase::OnLuaEditor([[maybe_unused]] StringBuilder& sb) {}

void LuaDataBase::CopySelf([[maybe_unused]] LuaTable& table) {}
