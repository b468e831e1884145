local t = require "testing"
local Boot = CS.BootManager
local server, store = os.getenv("SERVER"), os.getenv("STORE")

local function write(path, bytes)
    os.execute(("mkdir -p %q"):format((store .. "/" .. path):match("(.*)/")))
    local file = assert(io.open(store .. "/" .. path, "wb"))
    file:write(bytes)
    file:close()
end

--- Points the configuration at the store `folder` of the server; the base patch script is looked for there.
local function configure(folder)
    write("api/basic/open/resource.json", ([[{"latestVersion":"1","lowestVersion":"1",
        "latestCfgUrl":"%s/%s/","lowestCfgUrl":"%s/%s/","latestResUrl":"%s/res/","lowestResUrl":"%s/res/"}]])
        :format(server, folder, server, folder, server, server))
end

local function publish(folder, source)
    local ok, framed = CS.CryptoUtils.EncryptData(CS.CompressUtil.GZipCompressText(source))
    assert(ok)
    write(folder .. "/BaseHotfix/BaseHotfix.lua", framed)
end

-- The boot is driven step by step here: its own start is taken off, and the step after the patch only counts.
CS.Patch(Boot, "Start", function() end)
local reached = 0
CS.Patch(Boot, "ResourceInitialize", function() reached = reached + 1 end)
CS.Tessik.Utility.ActiveBundleMode = true
local config = CS.ConfigManager.LocalConfig()
config.Gateways = {server .. "/"}
config.PackageVersion = "1"
CS.ConfigManager.LocalInstance = config
CS.Engine.SceneObject("BootManager"):AddComponent(Boot)
local boot = Boot.ins

local function pass(reInitNet)
    local before = reached
    boot:StartCheckRemote(reInitNet)
    t.wait(function() return reached > before end, "the step after the base patch", 30)
    t.frames(2)
    return reached - before
end

t.case("a patch that replaces a boot operation holds the boot until it calls back, once", function()
    configure("cfg1")
    publish("cfg1", [[
        CS.Patch(CS.BootManager, "JumpAppStore", function(self) done(); done() end)
        function OnPreResetBaseHotfix() CS.BootManager.ins.resourceInitialize = 99 end
        return {AsyncCallback = function(continuation)
            done = continuation
            CS.BootManager.ins.resourceInitialize = 1
        end}]])
    local before = reached
    boot:StartCheckRemote(true)
    t.wait(function() return boot.resourceInitialize == 1 end, "the base patch script", 30)
    t.frames(5)
    t.equal(reached, before, "held")
    boot:JumpAppStore()
    t.equal(reached, before + 1)
    -- The same text again, from the same address: not fetched, not run.
    t.equal(pass(true), 1)
end)

t.case("a missing script ends the running one", function()
    configure("cfg2")
    t.equal(pass(true), 1)
    t.equal(boot.resourceInitialize, 99)
end)

t.case("a script named by a configuration of unknown origin is not run", function()
    configure("cfg3")
    publish("cfg3", "CS.BootManager.ins.resourceInitialize = 5")
    local file = assert(io.open(store .. "/api/basic/open/resource.json"))
    CS.ConfigManager.InitNet(file:read("a"))
    file:close()
    local log = t.log(function() t.equal(pass(false), 1) end)
    t.contains(log, "allowUntrustedBasePatch")
    t.equal(boot.resourceInitialize, 99)
end)

t.case("a damaged or failing script is logged and the boot goes on", function()
    configure("cfg4")
    write("cfg4/BaseHotfix/BaseHotfix.lua", "not a cipher frame")
    local log = t.log(function() t.equal(pass(true), 1) end)
    t.contains(log, "DecryptBaseHotfixData Failed")
    configure("cfg5")
    publish("cfg5", "error('broken patch')")
    log = t.log(function() t.equal(pass(true), 1) end)
    t.contains(log, "broken patch")
end)

t.run()
