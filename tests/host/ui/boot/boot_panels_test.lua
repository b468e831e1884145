local t = require "testing"

CS.Engine.SceneObject("UIManager"):AddComponent(CS.UIManager)
CS.Patch(CS.BootManager, "Start", function() end)
local restarted = 0
CS.Patch(CS.BootManager, "StartProcess", function() restarted = restarted + 1 end)
CS.Engine.SceneObject("BootManager"):AddComponent(CS.BootManager)
CS.BootManager.ins:CreateBootUI()

t.case("the logo of the location paces the start and closes itself at its fade-out mark", function()
    CS.Const.CurLocation = CS.Location.TW
    local faded = 0
    CS.UILogo.FadeIn(function() faded = faded + 1 end)
    local logo = CS.UILogo.ins
    t.equal(logo ~= nil and faded, 0)
    t.wait(function() return faded == 1 end, "the fade-in mark", 30)
    t.wait(function() return CS.UILogo.ins == nil end, "the fade-out mark", 30)
    t.equal(logo.isDisposed, true)
    -- The mark has passed, so a later fade-out goes on at once.
    local ended = false
    CS.UILogo.FadeOut(function() ended = true end)
    t.equal(ended, true)
end)

t.case("the repair button asks first; the left button starts nothing", function()
    CS.UIBaseResFix.Show()
    local panel = CS.UIBaseResFix.g_panel
    t.equal(panel.ctrlState.selectedIndex, 0)
    t.tap(panel.btnFix)
    local root = CS.Toolkit.Root.inst
    local dialog = root:GetChildAt(root.numChildren - 1)
    t.equal(dialog:GetChild("textContent").text, CS.LanguageManager.Ins:GetString("Base_FixConfirmTip"))
    t.tap(dialog:GetChild("btnLeft"))
    t.equal({panel.ctrlState.selectedIndex, restarted, dialog.isDisposed}, {0, 0, true})
end)

t.case("a repair asked for at the last quit starts at once, once", function()
    CS.Engine.PlayerPrefs.SetInt(CS.UIBaseResFix.AutoResFixKey, 1)
    t.equal(CS.UIBaseResFix.CheckAutoResFix(), true)
    t.equal(CS.Engine.PlayerPrefs.GetInt(CS.UIBaseResFix.AutoResFixKey), 0)
    t.equal(CS.UIBaseResFix.CheckAutoResFix(), false)
    t.wait(function() return restarted == 1 end, "the end of the repair", 60)
    t.equal(CS.UIBaseResFix.g_panel.ctrlState.selectedIndex, 0)
    CS.UIBaseResFix.Close()
    t.equal(CS.UIBaseResFix.g_panel, nil)
end)

t.run()
