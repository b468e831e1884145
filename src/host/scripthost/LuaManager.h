#pragma once

#include "core/Text.h"
#include "host/scripthost/singleton/ComponentSingleton.h"
#include "lua/LuaEnv.h"

/// The script host. It owns the game's Lua environment, answers `require` from the script package, makes the
/// instances that bridges bind, and starts the module "Main".
class LuaManager : public ComponentSingleton<LuaManager> {
public:
    /// The name of the script package.
    static constexpr std::string_view Lua = "Lua";
    static constexpr std::string_view LuaTxtExt = ".lua.txt";
    static constexpr std::string_view LuaExt = ".lua";
    /// Unscaled seconds between two ticks of the environment.
    static constexpr float GCInterval = 1.0f;

    static constexpr std::string_view init_script = R"(
collectgarbage('setpause', 100)
collectgarbage('setstepmul', 5000)
function host_call_new_script_ins(name)
    return require(name)()
end)";
    static constexpr std::string_view dispose_lua_manager_script = R"(
local tool = GlobalMain and require('scripttool')
if tool then tool.onLuaManagerDestroy() end)";
    static constexpr std::string_view dispose_script = R"(
local tool = GlobalMain and require('scripttool')
if tool then tool.clearCustomRefOnDispose() end)";
    static constexpr std::string_view dispose_remain_ref_script = R"(
local tool = GlobalMain and require('scripttool')
if tool then tool.printFuncRefByHost() end)";

    /// The scripts' class system, which the scripts install.
    static inline Delegate<bool(Ref<LuaTable>, Ref<LuaTable>)> isSubClassOfFunc;
    static inline Delegate<bool(Ref<LuaTable>, Ref<LuaTable>)> isInstanceOfFunc;
    static inline Delegate<bool(Ref<LuaTable>, Ref<LuaTable>)> isInstanceOrSubOfFunc;
    static inline Delegate<Ref<LuaTable>(std::string)> getClassFunc;
    static inline Bytes UTF8BomBytes = {0xEF, 0xBB, 0xBF};

    /// Absent after `Dispose`.
    PROPERTY Ref<LuaEnv> get_LuaEnv() const;
    /// The table of the "Main" bridge.
    PROPERTY Ref<LuaTable> LuaMain() const;

    /// Opens the script package and binds the object "Main" to the module "Main".
    void StartMain();
    /// Calls the main table's "StartGame".
    void StartGame();
    /// A new instance of the module. It works only after `StartMain`.
    Ref<LuaTable> GenLuaScriptIns(const std::string& scriptName);

    /// Module names ignore case.
    bool FileExists(const std::string& moduleName) const;
    bool GetFilePath(const std::string& moduleName, Out<std::optional<std::string>> path) const;
    /// Drops a leading byte-order mark.
    static std::optional<Bytes> CastUTF8Bom(std::optional<ByteView> bytes);

    /// False, with a dialog that leads to the repair, when the package fails its signature check.
    bool LoadLuaPackageCache();
    void UnloadLuaPackageCache();

    /// Lets the scripts release their callbacks and closes the environment. A failure is logged.
    void Dispose();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitLuaPath();
    void InitScript();
    std::optional<Bytes> CustomLoader(const std::string& moduleName) const;

    Delegate<Ref<LuaTable>(const std::string&)> new_script_ins_call;
    /// Module name to data-file path.
    Map<std::string, std::string, text::IgnoreCaseHash, text::IgnoreCaseEqual> m_luaFiles;
    Ref<LuaTable> m_luaMain;
    float m_lastGCTime = 0.0f;
    bool m_bInit = false;
    bool m_disposed = false;
};
