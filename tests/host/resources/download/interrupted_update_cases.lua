-- Brings the local data-file store up to the server's, from whatever state the last run left.
local t = require "testing"
local Utility, ManifestManager = CS.Tessik.Utility, CS.ManifestManager
-- Frames race with a fixed step, so unscaled time outruns the servers: the watchdog would fire at random.
CS.DownloadManager.freezeTimeout = 1e9

t.case("the data-file store ends equal to the server's", function()
    local file = assert(io.open(os.getenv("SERVER_CONFIG"), "rb"))
    CS.ConfigManager.InitLocal()
    assert(CS.ConfigManager.InitNet(file:read("a")))
    file:close()
    local downloads = CS.Engine.SceneObject("boot"):AddComponent(CS.DownloadManager)

    local localManifest = ManifestManager.LoadManifest(Utility.ConfigsPath .. "Manifest.txt", true)
    if not localManifest.loadSuccess then
        localManifest:CreateSimple()
        localManifest:SaveManifest()
    end
    ManifestManager.m_localCfgManifest = localManifest
    local item = CS.WebRequestDownloadItem(true, "Manifest", "")
    local fetched
    item:StartDownload(function(_, success) fetched = success end)
    t.wait(function() return fetched ~= nil end, "the server manifest")
    assert(fetched)
    local remote = ManifestManager.LoadManifest(CS.Bytes(item:GetData()), true, true)
    item:Destroy()

    local wanted = localManifest:CompareRemote(remote, nil)
    for index = 0, #wanted - 1 do downloads:AddNeedDownload(wanted[index]) end
    if downloads:CheckContainsDownload() then downloads:DoStartDonwload() end
    t.wait(function()
        local saved = ManifestManager.LoadManifest(Utility.ConfigsPath .. "Manifest.txt", true)
        return not downloads.ContainsDownloadQueue and #saved:CompareRemote(remote, nil) == 0
    end, "the update")
end)

t.run()
