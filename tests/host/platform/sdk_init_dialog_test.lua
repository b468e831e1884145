local t = require "testing"
local Host = CS.Engine.DesktopJavaHost

-- The boot panel, without the rest of the boot, is where the dialog appears.
CS.Engine.SceneObject("UIManager"):AddComponent(CS.UIManager)
CS.Patch(CS.BootManager, "Start", function() end)
CS.Engine.SceneObject("BootManager"):AddComponent(CS.BootManager)
CS.BootManager.ins:CreateBootUI()

local function dialog(key)
    local panel = CS.UIBoot.g_panel
    for index = panel.numChildren - 1, 0, -1 do
        local child = panel:GetChildAt(index)
        local ok, text = pcall(function() return child:GetChild("textContent").text end)
        if ok and text == CS.LanguageManager.Ins:GetString(key) then return child end
    end
end

local function inits()
    local count = 0
    for _, call in ipairs(t.table(Host.Calls())) do
        if call:find("receive(Init", 1, true) then count = count + 1 end
    end
    return count
end

t.case("a failed mainland init offers quit or retry, and retry asks the host again", function()
    CS.SdkManager.GenerateObject("SdkManager")
    local manager = CS.SdkManager.Ins
    manager:AndroidInit(nil)
    Host.initStatus = 500
    local done = 0
    manager:CheckInitUserAgreement(CS.Location.CN, function() done = done + 1 end)
    t.wait(function() return dialog("Base_SDK_Init_Error") end, "the init dialog", 30)
    local shown = dialog("Base_SDK_Init_Error")
    t.equal({shown:GetChild("btnLeft").title, shown:GetChild("btnRight").title},
            {CS.LanguageManager.Ins:GetString("Base_SDK_Init_Quit_Tips"),
             CS.LanguageManager.Ins:GetString("Base_SDK_Init_Retry_Tips")})
    t.equal({done, inits()}, {0, 1})
    Host.initStatus = 200
    t.tap(shown:GetChild("btnRight"))
    t.wait(function() return done == 1 end, "the continuation", 30)
    t.equal(inits(), 2)
end)

t.run()
