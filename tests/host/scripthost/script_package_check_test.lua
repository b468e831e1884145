-- content: fixtures/game
local t = require "testing"

-- The boot copies the package's stores into the data folder; this test starts from that point, with a script
-- package whose signature no longer matches.
local function copyStore(relative, damage)
    local from = CS.Engine.Application.streamingAssetsPath .. "/AssetBundles/NetFiles/" .. relative
    local to = CS.NetFiles.sLocalNetFilesPath .. "/" .. relative
    local input = assert(io.open(from, "rb"))
    local bytes = input:read("a")
    input:close()
    if damage then bytes = bytes:sub(1, 200) .. string.char((bytes:byte(201) + 1) % 256) .. bytes:sub(202) end
    os.execute(("mkdir -p %q"):format(to:match("(.*)/")))
    local output = assert(io.open(to, "wb"))
    output:write(bytes)
    output:close()
end
copyStore("config.cfg")
copyStore("Manifest.txt")
copyStore("Lua", true)
CS.NetFiles.Init()
-- The dialog that offers the repair needs the UI host.
CS.Engine.SceneObject("UIManager"):AddComponent(CS.UIManager)

t.case("a script package that fails its check stops the start and leads to the repair", function()
    CS.LuaManager.GenerateObject("LuaManager")
    local host = CS.LuaManager.Ins
    t.equal(host:LoadLuaPackageCache(), false)
    host:StartMain()
    t.equal({host.LuaMain, host:FileExists("Main")}, {nil, false})
    t.contains(t.log(function() host:StartGame() end), "加载LuaMain失败")
end)

t.run()
