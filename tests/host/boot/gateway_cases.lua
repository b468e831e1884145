local t = require "testing"
local Boot = CS.BootManager
local servers = {os.getenv("DEAD1"), os.getenv("DEAD2"), os.getenv("SERVER")}

CS.Patch(Boot, "Start", function() end)
local configured, created = 0, nil
CS.Patch(Boot, "BootProcess", function() configured = configured + 1 end)
CS.Patch(Boot, "CreateMain", function() created = CS.Engine.Time.frameCount end)
local config = CS.ConfigManager.LocalConfig()
config.PackageVersion = "1"
config.Gateways = {servers[1] .. "/", servers[2] .. "/", servers[3] .. "/"}
CS.ConfigManager.LocalInstance = config
local object = CS.Engine.SceneObject("BootManager")
object:AddComponent(Boot)
local boot = Boot.ins

t.case("each gateway is asked once, in order, until one gives a configuration", function()
    local log = t.log(function()
        boot:StartProcess()
        t.wait(function() return configured == 1 end, "the configuration", 60)
    end)
    local asked = {}
    for url in log:gmatch("InitRes:(http://[^/]+)/") do asked[#asked + 1] = url end
    t.equal(asked, servers)
    t.equal(CS.ConfigManager.NetInstance.latestVersion, "1")
end)

t.case("the script host is created two frames after the hand-over", function()
    local start = CS.Engine.Time.frameCount
    boot:StartCreateMain()
    t.frames(4)
    t.equal(created, start + 2)
end)

t.case("destroying the boot ends a running base patch script once", function()
    CS.Tessik.Utility.ActiveBundleMode = true
    local ok, framed = CS.CryptoUtils.EncryptData(CS.CompressUtil.GZipCompressText([[
        CS.BootManager.ins.resourceInitialize = 3
        function OnPreResetBaseHotfix()
            local config = CS.ConfigManager.LocalInstance
            config.PackageID = config.PackageID == "" and "reset once" or "reset twice"
        end]]))
    assert(ok)
    os.execute(("mkdir -p %q"):format(os.getenv("STORE") .. "/cfg/BaseHotfix"))
    local file = assert(io.open(os.getenv("STORE") .. "/cfg/BaseHotfix/BaseHotfix.lua", "wb"))
    file:write(framed)
    file:close()
    local reached = 0
    CS.Patch(Boot, "ResourceInitialize", function() reached = reached + 1 end)
    boot:StartCheckRemote(true)
    t.wait(function() return reached == 1 end, "the base patch step", 60)
    t.equal(boot.resourceInitialize, 3)
    CS.Engine.Object.Destroy(object)
    t.frames(2)
    t.equal(Boot.ins, nil)
    t.equal(CS.ConfigManager.LocalInstance.PackageID, "reset once")
end)

t.run()
