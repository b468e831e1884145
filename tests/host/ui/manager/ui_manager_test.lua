-- options: --screen 2400x1080
local t = require "testing"
local Toolkit = CS.Toolkit
local Screen = CS.Engine.Screen

local manager = CS.Engine.SceneObject("UIManager"):AddComponent(CS.UIManager)

t.case("the design is fitted to the screen", function()
    t.equal(CS.UIManager.Ins, manager)
    t.near(Toolkit.ContentScaler.scaleFactor, 1.5)
    t.equal(Toolkit.Root.inst.width, 1600)
    t.equal(Toolkit.Root.inst.height, 720)
end)

t.case("side insets are equal, and landscape ignores top and bottom", function()
    -- The platform gives them as shares of the screen.
    for _, insets in ipairs({{80, 80}, {80, 0}, {0, 80}}) do
        Screen.NotifySafeInsets(insets[1] / 2400, insets[2] / 2400, 30 / 1080, 20 / 1080)
        manager:RefreshSafeArea()
        local delta = manager:GetSafeAreaDeltaSize()
        t.near(delta, {x = 1600 * 80 / 2400, y = 0, z = 1600 * 80 / 2400, w = 0}, 1e-3)
    end
    manager:SetCustomSpecialAreaScale(0.5)
    local delta = manager:GetSafeAreaDeltaSize()
    t.near(delta.x, 1600 * 80 / 2400 + 1600 * 0.015, 1e-3)
    local rect = manager:GetSafeAreaRect({x = 0, y = 0, z = 1600, w = 720}, {x = 0, y = 0}, 1, false)
    t.equal({rect.x, rect.y, rect.z, rect.w}, {77, 0, 1445, 720})
    local full = manager:GetFullAreaRect({x = 100, y = 0, z = 200, w = 100}, {x = 0.5, y = 0}, 2, true)
    t.equal({full.x, full.y, full.z, full.w}, {200, 0, 509, 100})
    manager:SetCustomSpecialAreaScale(0)
    Screen.NotifySafeInsets(0, 0, 0, 0)
    manager:RefreshSafeArea()
end)

t.case("resource names give their package", function()
    t.equal(CS.UIManager.GetResourcePackageName("Main_atlas0", ".png", CS.Engine.Texture2D), "Main")
    t.equal(CS.UIManager.GetResourcePackageName("Main_ATLAS_atlas1", ".png", CS.Engine.Texture2D), "Main_ATLAS")
    t.equal(CS.UIManager.GetResourcePackageName("Main_desc", ".json", CS.Engine.TextAsset), "Main")
    t.equal(CS.UIManager.GetResourcePackageName("UISounds_click", ".wav", nil), "UISounds")
end)

t.case("a built-in package stays while any panel made from it lives", function()
    local first = manager:CreateBuildInUI("Base", "ModelPanel")
    local second = manager:CreateBuildInUI("Base", "UIBoot")
    t.equal(Toolkit.Package.GetByName("Base") ~= nil, true)
    first:Dispose()
    t.equal(Toolkit.Package.GetByName("Base") ~= nil, true)
    second:Dispose()
    t.equal(Toolkit.Package.GetByName("Base"), nil)
    t.contains(t.log(function() t.equal(manager:CreateBuildInUI("Base", "NoSuchItem"), nil) end), "NoSuchItem")
    t.equal(Toolkit.Package.GetByName("Base"), nil)
end)

t.case("removing a package that was never added is an error", function()
    t.contains(t.log(function() t.equal(manager:RemovePackage("Nowhere"), false) end), "no package:Nowhere")
end)

t.case("a rotation reports the new size once, in the next frame", function()
    local calls = {}
    manager:AddScreenChangedCallback(function(width, height) calls[#calls + 1] = {width, height} end)
    Screen.SetResolution(1080, 2400, true)
    t.frames(3)
    t.equal(calls, {{1080, 2400}})
    t.equal(manager.isWideScreen, false)
    Screen.SetResolution(2400, 1080, true)
    t.frames(2)
end)

t.run()
