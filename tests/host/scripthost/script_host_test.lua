-- content: fixtures/game
local t = require "testing"
local Host = CS.LuaManager

-- The boot copies the package's stores into the data folder; this test starts from that point.
local function copyStore(relative)
    local from = CS.Engine.Application.streamingAssetsPath .. "/AssetBundles/NetFiles/" .. relative
    local to = CS.NetFiles.sLocalNetFilesPath .. "/" .. relative
    local input = assert(io.open(from, "rb"))
    local bytes = input:read("a")
    input:close()
    os.execute(("mkdir -p %q"):format(to:match("(.*)/")))
    local output = assert(io.open(to, "wb"))
    output:write(bytes)
    output:close()
end
for _, name in ipairs {"config.cfg", "Manifest.txt", "Lua"} do copyStore(name) end
CS.NetFiles.Init()

CS.LuaManager.GenerateObject("LuaManager")
local host = Host.Ins

t.case("before the start: no main table and no modules", function()
    t.contains(t.log(function() host:StartGame() end), "加载LuaMain失败")
    t.contains(t.log(function() t.equal(host:GenLuaScriptIns(""), nil) end), "script name is null.")
    t.equal({host:FileExists("Main"), host:GetFilePath("Main")}, {false, false, nil})
    t.raises("Helper", function() host.LuaEnv:DoString("return require 'Helper'") end)
end)

t.case("the byte-order mark is dropped from three bytes or more", function()
    t.equal(Host.CastUTF8Bom(CS.Bytes("\xef\xbb\xbf")), "")
    t.equal(Host.CastUTF8Bom(CS.Bytes("\xef\xbb")), "\xef\xbb")
    t.equal(Host.CastUTF8Bom(CS.Bytes("\xef\xbb\xbfx")), "x")
    t.equal(Host.CastUTF8Bom(nil), nil)
    t.equal(Host.UTF8BomBytes, "\xef\xbb\xbf")
end)

t.case("the start binds Main, and modules are found by name in any folder", function()
    host:StartMain()
    local env = host.LuaEnv
    local main = host.LuaMain
    t.equal(main ~= nil, true)
    t.equal(env:DoString("return events")[0], "Awake,OnEnable,")
    t.frames(2)
    t.equal(env:DoString("return events")[0], "Awake,OnEnable,Start,")
    t.equal(env:DoString("return updates")[0] >= 1, true)
    t.equal({host:GetFilePath("main")}, {true, "Lua/Main.lua.txt"})
    t.equal({host:FileExists("helper"), host:FileExists("readme"), host:FileExists("Upper")}, {true, false, false})

    local first, second = host:GenLuaScriptIns("Helper"), host:GenLuaScriptIns("Helper")
    t.equal({first.kind, first ~= second, env:DoString("return helperLoads")[0]}, {"helper", true, 1})
    t.equal(env:DoString("return require 'Empty'")[0], true)
    t.equal(env:DoString("require 'main' return loads")[0], 2)
    t.raises("Missing", function() host:GenLuaScriptIns("Missing") end)

    host:StartGame()
    t.equal(env:DoString("return started")[0], main)
end)

t.case("each bridge added with a module name binds an instance of its own", function()
    local o = CS.Engine.SceneObject("twice")
    local a = CS.BridgeBhvr.AddBhvr(o, "Helper")
    local b = CS.BridgeBhvr.AddBhvr(o, "Helper")
    t.equal({a ~= b, a.LuaTable ~= b.LuaTable, a.LuaTable.kind, b.LuaScriptName, b.LuaTable.bhvr == b},
            {true, true, "helper", "Helper", true})
    -- A copy restores the module's name and binds a new instance of it as it is created, as a scene does.
    local copy = CS.Engine.Object.Instantiate(o)
    local copied = CS.BridgeBhvr.GetBhvr(copy)
    t.equal({copied.LuaScriptName, copied.LuaTable.kind, copied.LuaTable ~= a.LuaTable, copied.LuaTable.bhvr == copied},
            {"Helper", "helper", true, true})
    CS.BridgeBhvr.RemoveBhvr(o)
    t.frames(1)
    t.equal({#o:GetComponents(CS.BridgeBhvr), CS.BridgeBhvr.GetBhvr(o) == b}, {1, true})
    CS.Engine.Object.Destroy(o)
    CS.Engine.Object.Destroy(copy)
end)

t.case("a module of the package, bound to a trigger, hears a falling body", function()
    local E = CS.Engine
    local zone = E.SceneObject("zone")
    zone:AddComponent(E.BoxCollider).isTrigger = true
    zone.transform.localScale = E.Vector3(4, 1, 4)
    CS.BridgeBhvrColliderTrigger.AddBhvr(zone, "Catcher")
    local body = E.SceneObject("stone")
    body:AddComponent(E.SphereCollider)
    body:AddComponent(E.Rigidbody)
    body.transform.position = E.Vector3(0, 3, 0)
    t.wait(function() return host.LuaEnv:DoString("return caught")[0] ~= nil end, "the stone to fall in", 10)
    t.equal(host.LuaEnv:DoString("return caught")[0], "stone,")
    E.Object.Destroy(zone)
    E.Object.Destroy(body)
end)

t.case("a second start finds every name mapped already", function()
    t.raises("Lua文件名冲突,Lua子目录下的所有lua文件不能同名:\nLua/", function() host:StartMain() end)
end)

t.case("a failed disposal calls the scripts' hooks and still drops the environment", function()
    local env = host.LuaEnv
    env:DoString("GlobalMain = true")
    local log = t.log(function() host:Dispose() end)
    t.contains(log, "LuaEnv")
    t.contains(log, "Native code still holds the following Lua callbacks:")
    t.equal(env:DoString("return hooks")[0], "clear,print,")
    t.equal(host.LuaEnv, nil)
    -- Without an environment, destruction has no hook to call.
    CS.Engine.Object.DestroyImmediate(host.gameObject)
    t.equal(env:DoString("return hooks")[0], "clear,print,")
    t.frames(2)
end)

t.case("destruction calls the scripts' hook, and the destroyed host then raises", function()
    CS.LuaManager.GenerateObject("LuaManager")
    local fresh = Host.Ins
    local env = fresh.LuaEnv
    env:DoString("GlobalMain = true package.loaded.scripttool = {onLuaManagerDestroy = function() hooks = 'destroy,' end}")
    CS.Engine.Object.DestroyImmediate(fresh.gameObject)
    t.equal(env:DoString("return hooks")[0], "destroy,")
    t.raises("has been destroyed", function() fresh:Dispose() end)
    t.raises("has been destroyed", function() return fresh.LuaEnv end)
end)

t.run()
