local t = require "testing"
local Engine = CS.Engine
local Toolkit = CS.Toolkit

CS.CoroutineManager.GenerateObject("CoroutineManager")
CS.Engine.SceneObject("UIManager"):AddComponent(CS.UIManager)

t.case("a local file loads as the loader's image and reports once", function()
    local texture = Engine.Texture2D(4, 2)
    local path = Engine.Application.persistentDataPath .. "/icon.png"
    local file = io.open(path, "wb")
    file:write(texture:EncodeToPNG())
    file:close()
    local loader = Toolkit.Loader.Create()
    t.equal(loader.customLoadType, CS.CustomLoadType.None)
    local reports = {}
    loader:OnLocalLoadComplete(function(ok) reports[#reports + 1] = ok end)
    loader.url = path
    t.equal(loader.customLoadType, CS.CustomLoadType.Local)
    t.wait(function() return #reports > 0 end, "the local image")
    t.equal(reports, {true})
    t.equal(loader.texture.width, 4)
    loader.url = ""
    t.equal(loader.customLoadType, CS.CustomLoadType.None)
    loader:Dispose()
end)

t.case("a damaged local file is a failed load", function()
    local path = Engine.Application.persistentDataPath .. "/broken.png"
    local file = io.open(path, "wb")
    file:write("not an image")
    file:close()
    local loader = Toolkit.Loader.Create()
    local reports = {}
    loader:OnLocalLoadComplete(function(ok) reports[#reports + 1] = ok end)
    t.contains(t.log(function()
        loader.url = path
        t.wait(function() return #reports > 0 end, "the failure")
    end), "加载loaderLocal成功但加载图失败")
    t.equal(reports, {false})
    t.equal(loader.loadFailed, true)
    loader:Dispose()
end)

t.case("a name without a scheme is an asset, and else the built-in lookup", function()
    local loader = Toolkit.Loader.Create()
    loader.url = "ui_icon_1"
    t.equal(loader.customLoadType, CS.CustomLoadType.Resources)
    t.equal(loader.loadFailed, true)
    t.equal(loader:GetNetResFullUrl(), "Assets/NetRes/ui_icon_1")
    t.equal(loader:IsHttpUrl(), false)
    loader:Dispose()
end)

t.run()
