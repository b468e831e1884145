local t = require "testing"
local Boot = CS.BootManager
local server = os.getenv("SERVER")

-- The resource check is driven step by step: the repair panel is not shown, and the download and the error dialog
-- only count.
CS.Patch(Boot, "Start", function() end)
CS.Patch(Boot, "CreateBaseResFix", function() end)
local downloads, failures = 0, 0
CS.Patch(Boot, "BeginDownload", function() downloads = downloads + 1 end)
CS.Patch(Boot, "ShowManifestErrorTip", function() failures = failures + 1 end)
local config = CS.ConfigManager.LocalConfig()
config.PackageVersion = "1"
CS.ConfigManager.LocalInstance = config
CS.Engine.SceneObject("BootManager"):AddComponent(Boot)
local boot = Boot.ins

local function check(folder)
    t.equal(CS.ConfigManager.InitNet(([[{"latestVersion":"1","lowestVersion":"1","latestResUrl":"%s/%s/res/",
        "lowestResUrl":"%s/%s/res/","latestCfgUrl":"%s/%s/cfg/","lowestCfgUrl":"%s/%s/cfg/"}]])
        :format(server, folder, server, folder, server, folder, server, folder)), true)
    local before = downloads + failures
    boot:ResourceInitialize()
    t.wait(function() return downloads + failures > before end, "the manifests of " .. folder, 30)
    t.frames(20)
    return downloads, failures
end

t.case("manifests with only their heads are sound, and both arrive before the download", function()
    t.equal({check("good")}, {1, 0})
    t.equal(boot.resourceInitialize, 2)
end)

t.case("a manifest that is not gzip, leaves the store or has a bad line is a failed request", function()
    local expected = {plain = "remote bundle manifest is damaged", escape = "remote data-file manifest is damaged",
                      broken = "remote data-file manifest is damaged"}
    for index, folder in ipairs {"plain", "escape", "broken"} do
        t.contains(t.log(function() t.equal({check(folder)}, {1, index}, folder) end), expected[folder])
    end
end)

t.run()
