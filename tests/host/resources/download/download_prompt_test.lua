local t = require "testing"
local ResInfo = CS.ManifestTool.ResInfo

CS.Engine.SceneObject("UIManager"):AddComponent(CS.UIManager)

--- The texts that the downloader formats while `body` runs, with their arguments.
local function prompts(body)
    local formatted = {}
    local builtin
    builtin = CS.Patch(CS.LanguageManager, "GetStringFormat", function(self, key, ...)
        formatted[#formatted + 1] = {key, ...}
        return builtin(self, key, ...)
    end)
    body()
    CS.Patch(CS.LanguageManager, "GetStringFormat", nil)
    return formatted
end

local function entry(url, size, step)
    local info = ResInfo(false)
    info.Name, info.URL, info.Size, info.Step = url, url, size, step
    return info
end

t.case("the download prompt gives the total and the required size", function()
    local manager = CS.Engine.SceneObject("downloads"):AddComponent(CS.DownloadManager)
    local MiB = 1024 * 1024
    for _, case in ipairs {
        {"some required", {entry("a", 3 * MiB, 0), entry("b", MiB, 2)}, {"Base_DownloadMulSizeTip", "4MB", "3MB"}},
        {"none required", {entry("c", 2 * MiB, 1), entry("d", MiB, 2)},
         {"Base_DownloadMulSizeOnlyNoRequiredTip", "3MB", "0B"}},
    } do
        local what, entries, expected = case[1], case[2], case[3]
        manager:ReInitAll()
        manager.ignoreDownloadNoRequiredTip = false
        for _, info in ipairs(entries) do manager:AddNeedDownload(info) end
        t.equal(manager:CheckContainsDownload(), true, what)
        local seen = prompts(function() manager:StartDownload(function() end, false, 5) end)
        t.equal(seen[1], expected, what)
        CS.ModalPanel.DisposeAllPanels()
        manager:ReInitAll()
    end
    CS.Engine.Object.Destroy(manager.gameObject)
end)

t.run()
