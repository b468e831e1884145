local t = require "testing"
local socket = require "socket.core"
local Utility, ManifestManager = CS.Tessik.Utility, CS.ManifestManager

local goodSize, goodMd5 = tonumber(os.getenv("GOOD_SIZE")), os.getenv("GOOD_MD5")
local downloads = CS.Engine.SceneObject("boot"):AddComponent(CS.DownloadManager)
CS.ConfigManager.InitLocal()
assert(CS.ConfigManager.InitNet(os.getenv("SERVER_CONFIG")))

local function read(path)
    local file = io.open(path, "rb")
    if not file then return nil end
    local content = file:read("a")
    file:close()
    return content
end

local function entry(url, size, md5)
    local info = CS.ManifestTool.ResInfo(true)
    info.Name, info.URL, info.Size, info.MD5, info.Step = url, url, size or goodSize, md5 or goodMd5, 0
    return info
end

--- Runs one item to its callback, and gives its result and what it logged.
local function fetch(item)
    local result
    local log = t.log(function()
        item:StartDownload(function(_, success) result = success end)
        t.wait(function() return result ~= nil end, "the callback")
    end)
    return result, log
end

t.case("a wrong body is a failed attempt on its mirror, and the next mirror's is saved", function()
    local path = Utility.ConfigsPath .. "good.bin"
    local item = CS.WebRequestDownloadItem(entry("good.bin"), "good.bin", path)
    t.equal(item:GetCurrentLength(), 0)
    local result, log = fetch(item)
    t.equal(result, true)
    t.contains(log, "instead of " .. goodMd5)
    t.equal(CS.MD5Util.GetFileMD5(path), goodMd5)
    t.equal(#item:GetData(), goodSize)
    item:Destroy()
    t.equal(item:GetData(), nil)
end)

t.case("a body beyond the entry's size fails on every mirror and leaves the old file", function()
    local path = Utility.ConfigsPath .. "long.bin"
    CS.FileTool.CreateFile(path, "old")
    local item = CS.WebRequestDownloadItem(entry("long.bin"), "long.bin", path)
    local result, log = fetch(item)
    t.equal(result, false)
    t.equal(select(2, log:gsub("Download Error:", "")), 2)
    t.equal(read(path), "old")
    t.equal(item.URL, os.getenv("SERVER_CONFIG"):match('"resourcePath": "%[\\"([^\\]+)') .. "cfg/long.bin")
    item:Destroy()
end)

t.case("an item without a save path keeps the body; an error status on both mirrors is a failure", function()
    local memory = CS.WebRequestDownloadItem(true, "plain.txt", "")
    t.equal(fetch(memory), true)
    t.equal(memory:GetData(), "in memory")
    memory:Destroy()
    local missing = CS.WebRequestDownloadItem(true, "missing.txt", Utility.ConfigsPath .. "missing.txt")
    local result, log = fetch(missing)
    t.equal(result, false)
    t.contains(log, "HTTP status 503")
    t.contains(log, "HTTP status 404")
    t.equal(read(Utility.ConfigsPath .. "missing.txt"), nil)
end)

t.case("a file that cannot be written is a failure reported to the callback", function()
    CS.FileTool.CreateFile(Utility.ConfigsPath .. "blocked", "a file where a folder should be")
    local result, log = fetch(CS.WebRequestDownloadItem(entry("good.bin"), "good.bin",
                                                        Utility.ConfigsPath .. "blocked/good.bin"))
    t.equal(result, false)
    t.contains(log, "blocked")
end)

t.case("an item whose path would leave the store fails without a request", function()
    local result, log = fetch(CS.WebRequestDownloadItem(entry("../good.bin"), "../good.bin",
                                                        Utility.ConfigsPath .. "../good.bin"))
    t.equal(result, false)
    t.contains(log, "leaves the store")
    t.equal(read(Utility.AssetBundlesPath .. "good.bin"), nil)
end)

--- Patches the abandoning of a run so that it ends the run without a dialog, and counts the calls.
local function countingAbandons()
    local abandons = {count = 0}
    abandons.builtin = CS.Patch(CS.DownloadManager, "RequestReDownload", function(self)
        abandons.count = abandons.count + 1
        self:ReInitAll()
    end)
    return abandons
end

--- Frames take real time here, so that the watchdog's unscaled seconds pass no faster than the servers' pauses.
local function waitSlowly(condition, what)
    t.wait(function()
        socket.sleep(0.005)
        return condition()
    end, what)
end

local function freshLocalManifest()
    ManifestManager.m_localCfgManifest = ManifestManager.LoadManifest(Utility.ConfigsPath .. "Manifest.txt", true)
    ManifestManager.m_localCfgManifest:CreateSimple()
end

t.case("bytes that keep coming hold off the watchdog, even after a failed attempt", function()
    local abandons = countingAbandons()
    freshLocalManifest()
    -- A watchdog of 3 s of game time, so that the trickle outlasts it even where frames are slow; its bytes still
    -- come far more often than that.
    local freezeTimeout = CS.DownloadManager.freezeTimeout
    CS.DownloadManager.freezeTimeout = 3
    local slow = entry("slow.bin", 120, os.getenv("SLOW_MD5"))
    downloads:AddNeedDownload(slow)
    downloads:CheckContainsDownload()
    local began = CS.Engine.Time.unscaledTime
    downloads:DoStartDonwload()
    waitSlowly(function() return downloads:GetTotalDownloadedCount() == 120 or abandons.count > 0 end, "the slow file")
    t.equal(abandons.count, 0)
    assert(CS.Engine.Time.unscaledTime - began > CS.DownloadManager.freezeTimeout, "the download was not slow")
    CS.DownloadManager.freezeTimeout = freezeTimeout
    t.frames(2)
    CS.Patch(CS.DownloadManager, "RequestReDownload", nil)
end)

t.case("a stalled run is abandoned, keeps what it finished, and aborts what was running", function()
    local abandons = countingAbandons()
    freshLocalManifest()
    -- The second file finishes within a second of the first, so only the end of the run saves it.
    downloads:AddNeedDownload(entry("good.bin"))
    downloads:AddNeedDownload(entry("good2.bin"))
    downloads:AddNeedDownload(entry("stall.bin"))
    downloads:CheckContainsDownload()
    local log = t.log(function()
        downloads:DoStartDonwload()
        waitSlowly(function() return abandons.count > 0 end, "the watchdog")
    end)
    t.contains(log, "0速超时，请求重新下载")
    t.equal(abandons.count, 1)
    t.equal({downloads.ContainsDownloadQueue, downloads:UpdateDownloadingCount()}, {false, 0})
    local saved = ManifestManager.LoadManifest(Utility.ConfigsPath .. "Manifest.txt", true)
    t.equal({saved:ContainsRes("good.bin"), saved:ContainsRes("good2.bin"), saved:ContainsRes("stall.bin")},
            {true, true, false})
    CS.Patch(CS.DownloadManager, "RequestReDownload", nil)
end)

t.case("the fifth failed file abandons the run", function()
    local abandons = countingAbandons()
    -- Frames race here, so the watchdog must not take the failures' place.
    local freezeTimeout = CS.DownloadManager.freezeTimeout
    CS.DownloadManager.freezeTimeout = 1e9
    freshLocalManifest()
    -- More files than slots, so that a failed one always finds others queued.
    for index = 1, 8 do downloads:AddNeedDownload(entry("missing" .. index .. ".bin")) end
    downloads:CheckContainsDownload()
    local log = t.log(function()
        downloads:DoStartDonwload()
        t.wait(function() return abandons.count > 0 end, "the fifth failure")
    end)
    t.equal(select(2, log:gsub("下载失败重新加入队列:", "")), 4)
    CS.DownloadManager.freezeTimeout = freezeTimeout
    CS.Patch(CS.DownloadManager, "RequestReDownload", nil)
end)

t.case("only the required files: the optional ones leave the queue and the totals", function()
    local optional = entry("optional.bin", 500)
    optional.Step = 2
    downloads:AddNeedDownload(entry("required.bin", 100))
    downloads:AddNeedDownload(optional)
    t.equal({downloads:CheckContainsDownload(), downloads.totalByteCount, downloads.totalRequiredByteCount},
            {true, 600, 100})
    downloads:DoStartDonwload(true)
    t.equal({downloads.onlyRequiredDownload, downloads.totalByteCount, downloads:GetPreNetFilesItem("optional.bin")},
            {true, 100, nil})
    downloads:ReInitAll()
    downloads:AddNeedDownload(optional)
    t.equal(downloads:CheckContainsDownload(), false)
    downloads:ClearAllReadyDownloads()
    downloads.onlyRequiredDownload = false
end)

t.case("sizes read in the largest unit that they exceed", function()
    local text = CS.DownloadManager.GetByteCountText
    t.equal({text(1000), text(1536), text(1048576), text(1048577), text(3 * 1048576), text(1073741824 * 2.5)},
            {"1000B", "1.5KB", "1024KB", "1MB", "3MB", "2.5GB"})
end)

t.case("queue tools find, drop and rotate entries", function()
    downloads:ClearAllReadyDownloads()
    for _, url in ipairs {"a", "B", "c"} do downloads:AddNeedDownload(entry(url)) end
    t.equal(downloads:GetResInReadyDownload("b"), nil)
    t.equal(downloads:GetPreNetFilesItem("b").URL, "B")
    t.equal(downloads:GetPreResItem("b"), nil)
    downloads:RemoveReadyDownloadQueue("B")
    downloads:RemoveReadyDownloadQueue("none")
    t.equal(downloads:GetResInReadyDownload("B"), nil)
    t.equal(downloads.ContainsDownloadQueue, true)
    downloads:ClearAllReadyDownloads()
    t.equal(downloads.ContainsDownloadQueue, false)
end)

t.run()
