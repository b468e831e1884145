#pragma once

#include "host/scripthost/luadata/ILuaData.h"
#include "lua/LuaEnv.h"

/// Loads and saves Lua data files: source whose chunk returns one table. A failed save is logged, not thrown, and
/// leaves the old file.
class LuaDataManager {
public:
    /// Includes the records' editor items, and saves as ".txt.lua" instead of ".lua". Initially false.
    PROPERTY static bool ToEditor();
    PROPERTY static void set_ToEditor(bool value);

    /// Without an environment, the file runs in a new one that is closed afterwards.
    EXTENSION static void LoadLuaFile(ILuaData& record, const std::string& path, const Ref<LuaEnv>& luaEnv = nullptr);

    template <class T>
    NATIVE_ONLY static Ref<T> LoadLuaFile(const std::string& path, const Ref<LuaEnv>& luaEnv = nullptr) {
        const Ref<T> record = New<T>();
        LoadLuaFile(*record, path, luaEnv);
        return record;
    }

    template <class T>
    NATIVE_ONLY static Ref<T> LoadLuaFile(const Ref<LuaEnv>& luaEnv, const std::string& path) {
        return LoadLuaFile<T>(path, luaEnv);
    }

    /// The text of a data file whose table is the local `luaName`.
    EXTENSION static std::string ToLuaString(ILuaData& record, std::string_view luaName);

    /// `path` is the file, or its folder when `fileName` is given. `refresh` has no effect.
    EXTENSION static void SaveLuaFile(ILuaData& record, const std::string& path, const std::string& fileName = {},
                                      bool refresh = false);
    static void SaveText(std::string_view context, const std::string& path, const std::string& fileName = {},
                         bool refresh = false);
    /// Deletes the file when it exists and ends in ".lua"; otherwise creates its folder.
    static void CheckDictory(const std::string& path);

    /// Saves a table constructor under `head` and the time, in the data folder followed by `saveDir`.
    static void SaveTestMsg(const std::string& ctsMsg, const std::string& head, const std::string& saveDir);
    /// The same in the persistent folder's "Replay"; gives the file's path.
    static std::string SavePeekMsg(const std::string& ctsMsg, const std::string& head);
};
