-- A packed store, served by two mirrors of which the first always fails, is fetched, recorded and read back.
local t = require "testing"
local Utility = CS.Tessik.Utility
local ManifestManager = CS.ManifestManager

local function readFile(path)
    local file = assert(io.open(path, "rb"))
    local content = file:read("a")
    file:close()
    return content
end

local boot = CS.Engine.SceneObject("boot")
-- Frames race with a fixed step, so unscaled time outruns the servers: the watchdog would fire at random.
CS.DownloadManager.freezeTimeout = 1e9
local downloads = boot:AddComponent(CS.DownloadManager)

--- The server's manifest of one store, fetched into memory.
local function fetchRemoteManifest(isNetFiles)
    local item = CS.WebRequestDownloadItem(isNetFiles, "Manifest", "")
    local result
    item:StartDownload(function(_, success) result = success end)
    t.wait(function() return result ~= nil end, "the server manifest")
    t.equal(result, true)
    local manifest = ManifestManager.LoadManifest(CS.Bytes(item:GetData()), isNetFiles, true)
    item:Destroy()
    t.equal(manifest.loadSuccess, true)
    return manifest
end

local function localManifest(root, isNetFiles)
    local manifest = ManifestManager.LoadManifest(root .. "Manifest.txt", isNetFiles)
    if not manifest.loadSuccess then
        manifest:CreateSimple()
        manifest:SaveManifest()
    end
    return manifest
end

t.case("both stores come from the second mirror and are recorded", function()
    CS.ConfigManager.InitLocal()
    t.equal(CS.ConfigManager.InitNet(readFile(os.getenv("SERVER_CONFIG"))), true)
    t.equal(downloads:GetResourceLBCount(), 2)
    ManifestManager.m_localResManifest = localManifest(Utility.AssetBundlesPlatformPath, false)
    ManifestManager.m_localCfgManifest = localManifest(Utility.ConfigsPath, true)
    ManifestManager.m_remoteResManifest = fetchRemoteManifest(false)
    ManifestManager.m_remoteCfgManifest = fetchRemoteManifest(true)

    local total = 0
    for _, pair in ipairs {{ManifestManager.m_localResManifest, ManifestManager.m_remoteResManifest},
                           {ManifestManager.m_localCfgManifest, ManifestManager.m_remoteCfgManifest}} do
        local wanted = pair[1]:CompareRemote(pair[2], nil)
        t.equal(#wanted, pair[2].resMap.Count)
        for index = 0, #wanted - 1 do
            downloads:AddNeedDownload(wanted[index])
            total = total + wanted[index].Size
        end
    end
    t.equal(downloads:CheckContainsDownload(), true)
    t.equal(downloads.totalByteCount, total)
    downloads:DoStartDonwload()
    t.wait(function() return downloads:GetTotalDownloadedCount() == total and not downloads.ContainsDownloadQueue end,
           "the downloads")

    -- The manifests on disk come to list every file with the server's digest, so that nothing needs fetching.
    for _, pair in ipairs {{Utility.AssetBundlesPlatformPath, ManifestManager.m_remoteResManifest, false},
                           {Utility.ConfigsPath, ManifestManager.m_remoteCfgManifest, true}} do
        t.wait(function()
            local saved = ManifestManager.LoadManifest(pair[1] .. "Manifest.txt", pair[3])
            return #saved:CompareRemote(pair[2], nil) == 0
        end, "the final save of " .. pair[1])
        for url, entry in pairs(pair[2].resMap) do
            t.equal(CS.MD5Util.GetFileMD5(pair[1] .. url, false), entry.MD5, url)
        end
    end
end)

t.case("the data files read back by their load types", function()
    CS.NetFiles.Init()
    local expected = {
        ["data/raw.txt"] = "plain", ["data/gz.txt"] = "zipped", ["data/def.txt"] = "default",
        ["data/sig.txt"] = "signed", ["data/pkg/a.txt"] = "in a package", ["data/pkg/b.txt"] = "b",
        ["data/rawpkg/c.txt"] = "raw entry", ["data/sigitems/d.txt"] = "signed entry",
    }
    for path, content in pairs(expected) do
        t.equal(CS.NetFiles.LoadData(path), content .. "\n", path)
        t.equal(CS.NetFiles.FileExists(path), true, path)
    end
    t.equal(CS.NetFiles.GetLoadConfig("data/sigitems/d.txt").loadType, CS.NetFiles.LoadType.PackageSignDecryptCompress)
    t.equal(CS.NetFiles.LoadData("data/missing.txt"), nil)
end)

t.case("the script package verifies, lists its modules and reads them", function()
    t.equal(CS.NetFiles.VerifyAndLoadZipCache("Lua"), true)
    local names = {}
    for _, name in ipairs(t.table(CS.NetFiles.GetNamesInZip("Lua"))) do
        if name:match("%.lua$") then names[#names + 1] = name end
    end
    table.sort(names)
    t.equal(names, {"Main.lua", "UI/Panel.lua"})
    t.equal(CS.NetFiles.FileExists("Lua/UI/Panel.lua"), true)
    t.equal(CS.NetFiles.LoadData("Lua/UI/Panel.lua"), "return 2\n")
    t.equal(load(CS.NetFiles.LoadData("Lua/Main.lua"))(), 1)
    CS.CompressUtil.UnloadZipCache(CS.NetFiles.GetFilePath("Lua"))
end)

t.case("a script package changed on disk fails its check and serves nothing", function()
    local path = CS.NetFiles.GetFilePath("Lua")
    local bytes = readFile(path)
    local last = #bytes
    local file = assert(io.open(path, "wb"))
    file:write(bytes:sub(1, last - 1) .. string.char((bytes:byte(last) + 1) % 256))
    file:close()
    local log = t.log(function()
        t.equal(CS.NetFiles.VerifyAndLoadZipCache("Lua"), false)
        t.equal(CS.NetFiles.LoadData("Lua/Main.lua"), nil)
    end)
    t.contains(log, "verify data has invalid signature!")
    t.contains(log, "Sign Failed:")
end)

t.case("the asset index comes from the fetched bundles", function()
    t.equal(CS.Tessik.Assets.Initialize(), true)
    local path = "Assets/NetRes/Texts/hello.txt"
    t.equal(CS.Tessik.Assets.ContainsAsset(path), true)
    t.equal(CS.Tessik.Assets.GetBundleName(path), "assets/netres/texts.ab")
    local handle = CS.Tessik.Assets.Load(path, CS.Engine.TextAsset, false)
    t.equal(handle.asset.text, "hello\n")
    handle:Release()
end)

t.run()
