/*
 * Moves records between native objects and Lua source files. Loading runs the chunk and hands its
 * table to the record. Every save goes through ResolveTarget, which derives both the final path
 * and the table's name, and then through Save, which logs I/O errors. The dump functions build a
 * small chunk from ready-made table text and use the same route.
 */
#include "host/scripthost/luadata/LuaDataManager.h"

#include "core/File.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/Text.h"
#include "engine/scene/Application.h"
#include "host/scripthost/luadata/QxStringExtend.h"
#include "host/services/util/DateTime.h"

namespace {

constexpr std::string_view kKeywords[] = {"and",      "break",  "do",   "else", "elseif", "end",  "false", "for",
                                          "function", "goto",   "if",   "in",   "local",  "nil",  "not",   "or",
                                          "repeat",   "return", "then", "true", "until",  "while"};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Turns every other byte into "_", and puts one before a name that cannot stand as it is.
std::string ToIdentifier(std::string name) {
    // Works on bytes, so a character of several UTF-8 bytes gives several underscores. For
    // example, "2 runs" becomes "2_runs" and then "_2_runs", while "end" becomes "_end" and an
    // empty name "_".
    std::ranges::replace_if(
        name, [](char c) { return !IsDigit(c) && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z'); }, '_');
    const bool valid = !name.empty() && !IsDigit(name[0]) && std::ranges::find(kKeywords, name) == std::end(kKeywords);
    return valid ? name : '_' + name;
}

struct Target {
    std::string path;
    std::string tableName;
};

Target ResolveTarget(std::string path, std::string name) {
    if (name.empty())
        name = path.substr(path.find_last_of("/\\") + 1);
    else
        path += path.ends_with('/') ? name : '/' + name;

    const std::string_view extension = LuaDataManager::ToEditor() ? ".txt.lua" : ".lua";
    // Cutting at the first dot removes either extension: "a/b.lua" keeps its path and names the
    // table "b". Without the extension, "a/x.y" is saved as "a/x.y.lua" and its table is named
    // "x_y".
    if (path.ends_with(extension))
        name = name.substr(0, name.find('.'));
    else
        path += extension;
    return {path, ToIdentifier(name)};
}

void Save(const std::string& path, std::string_view content) {
    try {
        file::WriteAtomically(path, content);
    } catch (const IoError& error) {
        logging::Info("保存失败 ：" + path + '\n' + error.what());
    }
}

/// Gives the path of the file.
std::string SaveDump(const std::string& message, const std::string& head, const std::string& folder) {
    const DateTime now = DateTime::Now();
    // Zero padding lets names with the same head sort by time. Two dumps with the same head in one
    // second get the same path, and the later replaces the earlier.
    const std::string name = text::Format("{0}_{1:D4}_{2:D2}_{3:D2}_{4:D2}_{5:D2}_{6:D2}", head, now.Year, now.Month,
                                          now.Day, now.Hour, now.Minute, now.Second);
    // Nothing needs to separate the message from "return", because a table constructor ends in a
    // brace.
    LuaDataManager::SaveText(text::Format("local {0}={1}return {0}", ToIdentifier(name), message), folder, name);
    // Derived again from the same inputs, since SaveText returns nothing. The path is given even
    // when the save failed and was only logged.
    return ResolveTarget(folder, name).path;
}

} // namespace

void LuaDataManager::LoadLuaFile(ILuaData& record, const std::string& path, const Ref<LuaEnv>& luaEnv) {
    const std::string source = file::ReadText(path);
    // Declared before the results and the table, so it is released after them.
    const Ref<LuaEnv> env = luaEnv == nullptr ? New<LuaEnv>() : luaEnv;
    const Array<Variant> results = env->DoString(source, "chunk");
    // Only the chunk's first result counts. The record is not touched unless that is a table.
    const Ref<LuaTable> table = results.IsEmpty() ? nullptr : dynamic_cast<LuaTable*>(results[0].object());
    if (!table)
        throw FormatError("the Lua data file '" + path + "' does not return a table");
    record.OnTableParse(*table);
}

bool LuaDataManager::ToEditor() {
    return luadata::toEditor;
}

void LuaDataManager::set_ToEditor(bool value) {
    luadata::toEditor = value;
}

std::string LuaDataManager::ToLuaString(ILuaData& record, std::string_view luaName) {
    return QxStringExtend::Fill(QxStringExtend::m_luaCodeFormat, luaName, record);
}

void LuaDataManager::SaveLuaFile(ILuaData& record, const std::string& path, const std::string& fileName,
                                 [[maybe_unused]] bool refresh) {
    const Target target = ResolveTarget(path, fileName);
    // The text is complete before Save starts, so an error thrown by the record reaches the caller
    // and leaves the old file alone.
    Save(target.path, ToLuaString(record, target.tableName));
}

void LuaDataManager::SaveText(std::string_view context, const std::string& path, const std::string& fileName,
                              [[maybe_unused]] bool refresh) {
    Save(ResolveTarget(path, fileName).path, context);
}

void LuaDataManager::CheckDictory(const std::string& path) {
    // A ".lua" path without a file falls through to the folder branch; a path with no parent part
    // does nothing there.
    if (path.ends_with(".lua") && file::IsFile(path))
        file::Remove(path);
    else if (const std::string folder = file::Parent(path); !folder.empty())
        file::CreateDirectories(folder);
}

void LuaDataManager::SaveTestMsg(const std::string& ctsMsg, const std::string& head, const std::string& saveDir) {
    // The two parts are joined as they are, so `saveDir` must begin with its own separator.
    SaveDump(ctsMsg, head, Application::dataPath() + saveDir);
}

std::string LuaDataManager::SavePeekMsg(const std::string& ctsMsg, const std::string& head) {
    return SaveDump(ctsMsg, head, Application::persistentDataPath() + "/Replay/");
}
