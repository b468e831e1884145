#include <lua.hpp>
#include <openssl/sha.h>
#include <unistd.h>

#include <cstdlib>

#include "bench/Bench.h"
#include "core/File.h"
#include "core/Format.h"
#include "core/json/SettingsFile.h"
#include "engine/io/Stream.h"
#include "engine/io/ZipFile.h"
#include "engine/scene/Application.h"
#include "host/resources/files/CompressUtil.h"
#include "host/resources/files/CryptoUtils.h"
#include "host/resources/files/NetFiles.h"
#include "host/resources/files/SignatureUtil.h"
#include "host/scripthost/LuaManager.h"

namespace {

constexpr int kModules = 3000;

/// About 10 KB of source that builds a table and a few functions when it runs.
std::string ModuleSource(int index) {
    std::string source = "local M = {id = " + std::to_string(index) + "}\nM.values = {\n";
    for (int row = 0; source.size() < 9800; ++row)
        source += text::Format("    {{name = \"entry_{0}_{1}\", weight = {2}, flags = {{1, 2, 3}}}},\n", index, row,
                               row * 7 % 101);
    return source + "}\nfunction M.count() return #M.values end\nreturn M\n";
}

std::string ExecutableFolder() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return file::Parent(std::string(path, length > 0 ? static_cast<size_t>(length) : 0));
}

/// Packs the modules and puts the store where the boot would have copied it. Gives the script package's path.
std::string PreparePackage() {
    const std::string scratch = bench::ScratchFolder();
    const std::string content = scratch + "/content";
    const std::string scripts = content + "/NetFiles/Lua";
    file::CreateDirectories(scripts + "/Game");
    file::WriteAtomically(scripts + "/Main.lua.txt", "return function() return {} end\n");
    for (int index = 1; index <= kModules; ++index)
        file::WriteAtomically(text::Format("{0}/Game/M{1:D4}.lua", scripts, index), ModuleSource(index));
    const std::string command =
        text::Format("'{0}/morvane-pack' --content '{1}' --package '{2}/packed' --key '{2}/key.pem' "
                     "> '{2}/pack.log' 2>&1",
                     ExecutableFolder(), content, scratch);
    bench::Check(std::system(command.c_str()) == 0, "the packer made the package");
    // The package's settings hold the key that its signature is checked with.
    settings::LoadFile(scratch + "/packed/Player.json");
    for (const std::string name : {"config.cfg", "Manifest.txt", "Lua"})
        file::Copy(scratch + "/packed/AssetBundles/NetFiles/" + name, NetFiles::sLocalNetFilesPath() + "/" + name);
    NetFiles::Init();
    return NetFiles::GetFilePath("Lua");
}

/// The same steps, bare: one SHA-1 pass over the signed bytes, then each entry deciphered, inflated, loaded and run, in
/// a Lua state whose collector is set as the host sets it.
int BareLoad(const std::string& path) {
    const Bytes bytes = file::ReadBytes(path);
    unsigned char digest[SHA_DIGEST_LENGTH];
    const size_t signature = static_cast<size_t>(SignatureUtil::SigLength);
    SHA1(bytes.data() + signature, bytes.size() - signature, digest);
    bench::Keep(digest[0]);

    const auto stream = New<MemoryStream>(bytes);
    const ZipFile zip(*stream, "scripts", static_cast<int64_t>(signature));
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // The collector works as the host's init chunk sets it.
    lua_gc(L, LUA_GCSETPAUSE, 100);
    lua_gc(L, LUA_GCSETSTEPMUL, 5000);
    // Kept as `require` keeps them.
    lua_newtable(L);
    int loaded = 0;
    for (const std::string& name : zip.names()) {
        std::optional<Bytes> data = zip.Read(name);
        if (!data || data->empty())
            continue;
        CryptoUtils::DecryptData(*data);
        const std::optional<Bytes> plain = CompressUtil::GZipDecompress(*data);
        const auto* text = reinterpret_cast<const char*>(plain->data());
        if (luaL_loadbuffer(L, text, plain->size(), name.c_str()) == LUA_OK && lua_pcall(L, 0, 1, 0) == LUA_OK)
            lua_rawseti(L, 1, ++loaded);
        lua_settop(L, 1);
    }
    lua_close(L);
    return loaded;
}

} // namespace

BENCH(ScriptPackage) {
    const std::string path = PreparePackage();
    int required = 0;
    int bare = 0;
    const auto stop = [] {
        if (const Ref<LuaManager> host = LuaManager::Ins())
            Object::DestroyImmediate(&host->gameObject());
        for (const Ref<Object>& main : Object::FindObjectsOfType(typeInfoOf<SceneObject>)) {
            if (main && main->name() == "Main")
                Object::DestroyImmediate(main);
        }
    };
    bench::Compare(
        "start and require 3,000 modules of 10 KB from a signed package", 1.3,
        [&] {
            LuaManager::GenerateObject("LuaManager");
            const Ref<LuaManager> host = LuaManager::Ins();
            host->StartMain();
            required = host->get_LuaEnv()
                           ->DoString("local n = 0 for i = 1, 3000 do "
                                      "n = n + (require(('M%04d'):format(i)).count() > 0 and 1 or 0) end return n")[0]
                           .As<int>();
        },
        [&] { bare = BareLoad(path); }, 3, stop);
    stop();
    bench::Check(required == kModules, "every module was required");
    bench::Check(bare == kModules + 1, "the bare load ran every entry");
}
