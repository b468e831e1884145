-- Plays the boot as a player would: a dialog gets its right button, the agreement texts are scrolled to their
-- ends and accepted. ADAPTER names the SDK adapter that the location chooses; FETCHED is "no" when the run must
-- download nothing.
local t = require "testing"

local function started()
    local host = CS.LuaManager.Ins
    return host and host.LuaEnv and host.LuaEnv:DoString("return started")[0]
end

--- The dialog that lies in the boot panel, if one does.
local function dialog()
    local panel = CS.UIBoot.g_panel
    if not panel then return nil end
    for index = panel.numChildren - 1, 0, -1 do
        local child = panel:GetChildAt(index)
        local ok, button = pcall(function() return child:GetChild("btnRight") end)
        if ok and button then return child end
    end
end

local dialogs, agreed = 0, 0

--- Reads the text on show to its end and accepts it.
local function agree(agreement)
    local page = agreement.ctrlState.selectedIndex
    local doc = page == 0 and agreement.labelUserAgreement or agreement.labelPrivacyPolicy
    local content = page == 0 and agreement.labelUserAgreementContent or agreement.labelPrivacyPolicyContent
    content.scrollPane.percY = 1
    t.frames(2)
    t.tap(doc:GetChild("btnAgree"))
    agreed = agreed + 1
end

t.case("the boot reaches the scripts' StartGame once", function()
    t.wait(function()
        if started() then return true end
        local agreement = CS.UIUserAgreementMain._ins
        if agreement then
            agree(agreement)
        elseif dialog() then
            dialogs = dialogs + 1
            t.frames(2)
            t.tap(dialog():GetChild("btnRight"))
        end
        return false
    end, "StartGame", 120)
    t.frames(3)
    t.equal(started(), 1)
    t.equal(CS.SdkManager.Ins.PlatformSDK:GetSDKName(), os.getenv("ADAPTER"))
    if os.getenv("FETCHED") == "no" then t.equal(dialogs, 0, "dialogs") end
    if os.getenv("ADAPTER") == "CS_SdkEn" then t.equal(agreed, 2, "texts accepted") end
    t.equal(CS.UIBoot.g_panel, nil)
end)

t.run()
