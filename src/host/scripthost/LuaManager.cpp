/*
 * Keeps the host's Lua environment, feeds it modules from the script package and hands out script
 * instances. `Awake` opens the environment; `StartMain` then indexes the package, installs the
 * instance factory and binds the main table, on which `StartGame` calls the scripts' entry
 * function. Bridges reach the factory through the link installed here. `Dispose` closes the
 * environment, whereas `OnDestroy` only lets the scripts clean up and leaves it open.
 */
#include "host/scripthost/LuaManager.h"

#include "core/File.h"
#include "core/Format.h"
#include "core/Log.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "host/resources/files/CompressUtil.h"
#include "host/resources/files/NetFiles.h"
#include "host/scripthost/bridge/ScriptHostLink.h"
#include "host/scripthost/variants/BridgeBhvrUpdate.h"
#include "host/ui/dialogs/ModalPanel.h"
#include "host/ui/language/LanguageManager.h"
#include "lua/Modules.h"

namespace {

/// By the host's instance id. Bridges and callbacks go on using an environment after its host was destroyed, or
/// after a failed disposal, so the component itself cannot be what keeps it open.
Map<int, Ref<LuaEnv>> g_environments;

// Releases what `Dispose` did not remove: environments of hosts that were destroyed without it or
// whose disposal threw.
const frame::System kReleaseEnvironments(frame::Phase::Shutdown, "script host", [] { g_environments.Clear(); });

// Lets bridge code create instances without including `LuaManager.h`, while this file itself
// includes a bridge header.
class ScriptHostLink : public links::ScriptHost {
    bool Exists() const override { return static_cast<bool>(LuaManager::Ins()); }
    Ref<LuaTable> GenLuaScriptIns(const std::string& scriptName) override {
        return LuaManager::Ins()->GenLuaScriptIns(scriptName);
    }
};

const links::Installed<ScriptHostLink> kLink;

/// "Main" for "Battle/Main.lua.txt"; nothing for an entry that is no script.
std::optional<std::string> ModuleName(const std::string& entry) {
    // The directory is dropped, so a script requires "Main", not "Battle.Main". The extension
    // match is case-sensitive: "Main.LUA" counts as no script.
    const std::string name = file::Name(entry);
    for (const std::string_view extension : {LuaManager::LuaTxtExt, LuaManager::LuaExt}) {
        if (name.ends_with(extension))
            return name.substr(0, name.size() - extension.size());
    }
    return std::nullopt;
}

} // namespace

Ref<LuaEnv> LuaManager::get_LuaEnv() const {
    const Ref<LuaEnv> env = g_environments.GetOr(GetInstanceID(), nullptr);
    // The flag matters after a failed disposal, when the environment is still in the map but must
    // no longer be handed out.
    return env && !m_disposed ? env : nullptr;
}

Ref<LuaTable> LuaManager::LuaMain() const {
    return m_luaMain ? m_luaMain : nullptr;
}

void LuaManager::Awake() {
    const auto env = New<LuaEnv>();
    g_environments.Set(GetInstanceID(), env);
    for (const lua::BuiltinModule& module : lua::kBuiltinModules)
        env->AddBuiltin(module.name, module.open);
    // The loader finds no module until `InitLuaPath` has filled the index.
    env->AddLoader([host = Ref(this)](const std::string& name) { return host.get()->CustomLoader(name); });
    m_bInit = true;
}

void LuaManager::Update() {
    const float now = Time::unscaledTime();
    // After a tick at 10.0, a frame at 11.0 still returns and one at 11.02 ticks. Unscaled time
    // keeps the ticks coming while the game's time scale is zero.
    if (now - m_lastGCTime <= GCInterval)
        return;
    if (const Ref<LuaEnv> env = get_LuaEnv()) {
        env->Tick();
        m_lastGCTime = now;
    }
}

void LuaManager::OnDestroy() {
    UnloadLuaPackageCache();
    new_script_ins_call = nullptr;
    // Nothing after `Dispose`, so the scripts are not called in a closed environment.
    if (const Ref<LuaEnv> env = get_LuaEnv()) {
        env->DoString(dispose_lua_manager_script, "dispose_lua_manager_script");
        if (env)
            env->Tick();
    }
}

void LuaManager::Dispose() {
    const Ref<LuaEnv> env = get_LuaEnv();
    if (!env)
        return;
    try {
        env->DoString(dispose_script, "dispose_script");
        // The host's own hold on a Lua function would make every disposal fail.
        new_script_ins_call = nullptr;
        env->Tick();
        env->Dispose();
        // Reached only when the disposal did not throw; otherwise the map keeps the environment
        // for callbacks that are still held.
        g_environments.Remove(GetInstanceID());
    } catch (const Error& error) {
        logging::Error(error.what());
        if (std::string_view(error.what()).find("LuaEnv") != text::npos) {
            logging::Error("Native code still holds the following Lua callbacks:");
            // Guarded, so that an error in this report cannot skip setting `m_disposed` below.
            logging::Guarded([&] { env->DoString(dispose_remain_ref_script, "dispose_remain_ref_script"); });
        }
    }
    m_disposed = true;
}

// The order matters: the main bridge needs the factory from `InitScript`, whose `require` needs
// the index from `InitLuaPath`. When verification fails, the boot UI stays and `LuaMain` remains
// empty, so `StartGame` only logs a warning. Call it once: the index is not cleared, so adding the
// same scripts again throws.
void LuaManager::StartMain() {
    if (!LoadLuaPackageCache())
        return;
    if (links::Boot* boot = links::Boot::Find())
        boot->DestroyBootUI();
    InitLuaPath();
    InitScript();
    m_luaMain = BridgeBhvrUpdate::GenerateBhvr("Main", "Main").get()->get_LuaTable();
}

void LuaManager::StartGame() {
    const Ref<LuaTable> main = LuaMain();
    if (!main)
        logging::Warning("加载LuaMain失败");
    else if (const Ref<LuaFunction> start = main->GetFunction("StartGame"))
        start->CallMethod(*main);
    else
        logging::Warning("获取LuaMain.StartGame失败");
}

Ref<LuaTable> LuaManager::GenLuaScriptIns(const std::string& scriptName) {
    if (scriptName.empty()) {
        logging::Error("script name is null.");
        return nullptr;
    }
    if (!new_script_ins_call)
        throw StateError("cannot create the script '" + scriptName + "': the script host is not running");
    // Lua's `require` caches what the module returned and the factory calls that value, so a
    // module is loaded once but yields an instance per call.
    return new_script_ins_call(scriptName);
}

bool LuaManager::LoadLuaPackageCache() {
    // Outside bundle mode the check is short-circuited and no zip cache is loaded.
    if (!NetFiles::ActiveBundleMode || NetFiles::VerifyAndLoadZipCache(std::string(Lua)))
        return true;
    ModalPanel::ShowOneBtn(LanguageManager::Ins().GetString("Base_Sign_Failed_Tips"), "",
                           [] { links::Boot::Get().ForceStartFix(); });
    return false;
}

void LuaManager::UnloadLuaPackageCache() {
    CompressUtil::UnloadZipCache(NetFiles::GetFilePath(std::string(Lua)));
}

void LuaManager::InitLuaPath() {
    for (const std::string& entry : NetFiles::GetNamesInZip(std::string(Lua))) {
        const std::optional<std::string> name = ModuleName(entry);
        const std::string path = std::string(Lua) + '/' + entry;
        // "Battle/Main.lua.txt" is stored as "Main" with the path "Lua/Battle/Main.lua.txt". A
        // later "UI/main.lua" throws, because keys ignore case.
        if (name && !m_luaFiles.TryAdd(*name, path))
            throw StateError(
                text::Format("Lua文件名冲突,Lua子目录下的所有lua文件不能同名:\n{0}\n{1}", m_luaFiles.At(*name), path));
    }
}

void LuaManager::InitScript() {
    const Ref<LuaEnv> env = get_LuaEnv();
    env->DoString(init_script, "init_script");
    // The function is a global that `init_script` defines, so the script must run first.
    new_script_ins_call = env->Global()->GetFunction("host_call_new_script_ins");
}

std::optional<Bytes> LuaManager::CustomLoader(const std::string& moduleName) const {
    if (!m_bInit) {
        logging::Error("no init before use");
        return std::nullopt;
    }
    std::optional<std::string> path;
    if (moduleName.empty() || !GetFilePath(moduleName, path) || !path)
        return std::nullopt;
    return CastUTF8Bom(NetFiles::LoadData(*path));
}

bool LuaManager::FileExists(const std::string& moduleName) const {
    std::optional<std::string> path;
    // An indexed name is not enough; the data file must be there too.
    return GetFilePath(moduleName, path) && path && NetFiles::FileExists(*path);
}

bool LuaManager::GetFilePath(const std::string& moduleName, Out<std::optional<std::string>> path) const {
    const std::string* mapped = m_luaFiles.Find(moduleName);
    // A miss clears the caller's path instead of leaving an old value in it.
    path = mapped ? std::optional(*mapped) : std::nullopt;
    return mapped != nullptr;
}

std::optional<Bytes> LuaManager::CastUTF8Bom(std::optional<ByteView> bytes) {
    if (!bytes)
        return std::nullopt;
    // The bytes EF BB BF 41 become 41; input without the mark keeps its content.
    return ToBytes(text::StripBom(AsText(*bytes)));
}
