-- package: fixtures/package
local t = require "testing"
local Config = CS.ConfigManager

local function reply(fields)
    local items = {}
    for key, value in pairs(fields) do
        items[#items + 1] = ("%q:%s"):format(key, type(value) == "string" and ("%q"):format(value) or tostring(value))
    end
    return "{" .. table.concat(items, ",") .. "}"
end

local base = {
    latestVersion = "15", lowestVersion = "10",
    latestResUrl = "http://cdn/p2/res", latestCfgUrl = "http://cdn/p2/cfg",
    lowestResUrl = "http://cdn/p2/old", lowestCfgUrl = "http://cdn/p2/oldcfg",
    latestResTimestamp = "Tue Mar 2 14:05:09 2021 +0800", lowestResTimestamp = "Mon Mar 1 14:05:09 2021 +0800",
}

local function net(changes)
    local fields = {}
    for key, value in pairs(base) do fields[key] = value end
    for key, value in pairs(changes or {}) do fields[key] = value end
    return Config.InitNet(reply(fields))
end

t.case("the local file: gateways end in a slash and are taken in turn", function()
    Config.InitLocal()
    local cfg = Config.LocalInstance
    t.equal(t.table(cfg.Gateways), {"a/", "", "b/"})
    t.equal({cfg.GatewayCount, cfg:GetLBGateway(3), cfg:GetLBGateway(4)}, {3, "a/", ""})
    t.equal(cfg:GetLBApiUrl("api/x", 2), "b/api/x")
    t.equal({cfg.PackageVersion, cfg.ChannelID, cfg.OpenReporter}, {"12", 7, true})
    Config.InitLocal()
    t.equal(Config.LocalInstance, cfg)
    t.equal(CS.ConfigManager.LocalConfig():GetLBGateway(0), "")
    t.equal(Config.resourceApi, "api/basic/open/resource.json?channel=Android")
end)

t.case("a reply that is empty or no JSON keeps the record it replaces", function()
    t.equal(net(), true)
    local kept = Config.NetInstance
    t.equal(Config.InitNet(""), false)
    t.equal(t.log(function() t.equal(Config.InitNet("<html>"), false) end) ~= "", true)
    t.equal(Config.NetInstance, kept)
end)

t.case("versions choose the stores", function()
    net()
    t.equal({Config.NeedUpdatePackage(), Config.CheckGotLowerVersion(), Config.IsLatestVersion()}, {false, true, false})
    t.equal({Config.GetNetResUrl(), Config.GetNetCfgUrl()}, {"http://cdn/p2/old/", "http://cdn/p2/oldcfg/"})
    t.equal(Config.GetNetResUrlTime(), base.lowestResTimestamp)
    net {forceUpgrade = true}
    t.equal({Config.NeedUpdatePackage(), Config.CheckGotLowerVersion()}, {true, false})
    t.equal(Config.GetNetResUrl(), "http://cdn/p2/res/")
    net {lowestVersion = "15"}
    t.equal({Config.NeedUpdatePackage(), Config.CheckGotLowerVersion()}, {true, false})
    net {lowestVersion = "x"}
    t.equal(Config.NeedUpdatePackage(), false)
    net {latestVersion = "12", lowestVersion = "12"}
    t.equal({Config.CheckGotLowerVersion(), Config.IsLatestVersion()}, {false, true})
end)

t.case("mirrors replace the last path found in each URL", function()
    net {resourcePath = '["p1","p2"]'}
    local cfg = Config.NetInstance
    t.equal(t.table(cfg.latestResUrls), {"http://cdn/p1/res", "http://cdn/p2/res"})
    t.equal({cfg.resourcePathCount, cfg:GetLBResourcePath(3), cfg:GetLBResourceFilePath("x", 0)}, {2, "p2", "p1x"})
    t.equal(cfg:GetLBLatestResUrl(2), "http://cdn/p1/res/")
    t.equal(Config.GetLBNetCfgUrl(1), "http://cdn/p2/oldcfg/")

    t.contains(t.log(function() net {resourcePath = "plain"} end), "资源主地址解析异常回归默认:")
    t.equal(t.table(Config.NetInstance.lowestCfgUrls), {"http://cdn/p2/oldcfg"})
    net {resourcePath = '["","p2"]'}
    t.equal({Config.NetInstance.resourcePathCount, Config.NetInstance:GetLBLatestResUrl(7)}, {0, "http://cdn/p2/res/"})
    net {resourcePath = '"p2"'}
    t.equal(t.table(Config.NetInstance.latestCfgUrls), {"http://cdn/p2/cfg"})
end)

t.case("an absent URL gets no mirror list", function()
    Config.InitNet(reply {latestVersion = "15", resourcePath = '["p1"]', latestResUrl = "http://p1/"})
    t.equal(#Config.NetInstance.latestResUrls, 1)
    t.equal(Config.NetInstance.lowestResUrls, nil)
    t.equal(Config.NetInstance:GetLBLowestResUrl(0), "/")
end)

t.case("the server may switch the reporter on and name the review gateways", function()
    local cfg = Config.LocalInstance
    cfg.OpenReporter = false
    net {logSwitch = 0}
    t.equal(cfg.OpenReporter, false)
    net {logSwitch = 2}
    t.equal(cfg.OpenReporter, true)
    net {logSwitch = 0}
    t.equal(cfg.OpenReporter, true)

    cfg.PackageID = "build-7"
    net {auditVersion = "build-7", auditUrl = '["http://audit1","http://audit2/"]', lowestVersion = "99"}
    t.equal({Config.IsAuditVersion(), Config.NeedUpdatePackage()}, {true, false})
    t.equal(t.table(cfg.Gateways), {"http://audit1/", "http://audit2/"})
    t.contains(t.log(function() net {auditVersion = "build-7", auditUrl = "http://plain"} end), "初始化审核服地址解析异常回归默认:")
    t.equal(t.table(cfg.Gateways), {"http://plain/"})
    net {auditVersion = "build-7", auditUrl = '""'}
    t.equal(t.table(cfg.Gateways), {"http://plain/"})
    cfg.PackageID = ""
end)

t.case("the download step never goes back", function()
    CS.Engine.PlayerPrefs.SetInt("RES_DOWNLOAD_COMPLETE_STEP", -3)
    t.equal(Config.GetPersistentResStep(), 0)
    t.equal(CS.Engine.PlayerPrefs.GetInt("RES_DOWNLOAD_COMPLETE_STEP", 5), 0)
    Config.SetPersistentResStep(2)
    t.contains(t.log(function() Config.SetPersistentResStep(2) end), "step must bigger than saved's")
    t.equal(Config.GetPersistentResStep(), 2)
    t.equal({Config.ResourceVersion(), Config.CfgVersion()}, {999, 999})
    t.equal(CS.Const.StandardScreenSize, CS.Engine.Vector2Int(1280, 720))
    t.equal({CS.Location.CN, CS.Location.KR, CS.Const.CurLocation}, {1, 5, 1})
end)

t.run()
