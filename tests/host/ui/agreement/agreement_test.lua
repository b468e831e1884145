local t = require "testing"
local Panel, Util = CS.UIUserAgreementMain, CS.UserAgreementUtil

CS.Engine.SceneObject("UIManager"):AddComponent(CS.UIManager)

local function text(key)
    return CS.LanguageManager.Ins:GetString(key)
end

t.case("read-only mode shows one text with a button that closes it", function()
    Panel.ShowPreviewPrivacyPolicy()
    local panel = Panel._ins
    t.equal({panel.ctrlState.selectedIndex, panel.ctrlPrivacyPolicyPreviewState.selectedIndex}, {1, 1})
    t.tap(panel.labelPrivacyPolicy:GetChild("btnSure"))
    t.equal({Panel._ins, panel.isDisposed, Util.isPrivacyPolicyRead}, {nil, true, false})
end)

t.case("each text must be read to its end before it is accepted", function()
    Util.isUserAgreementRead = false
    Util.isPrivacyPolicyRead = false
    local continued = 0
    Panel.ShowInBootProcess(function() continued = continued + 1 end)
    local panel = Panel._ins
    -- A user agreement much longer than its view.
    panel.labelUserAgreementContent.title = string.rep("A clause of the agreement.\n", 300)
    t.frames(2)
    local pane = panel.labelUserAgreementContent.scrollPane
    t.equal(pane.contentHeight > pane.viewHeight, true, "a long text")
    local agree = panel.labelUserAgreement:GetChild("btnAgree")
    t.tap(agree)
    t.equal(panel.ctrlState.selectedIndex, 2, "the read prompt")
    t.equal(panel.labelReadPrompt.title, text("UserAgreement_ReadPrompt0"))
    t.tap(panel.labelReadPrompt:GetChild("btnSure"))
    t.equal(panel.ctrlState.selectedIndex, 0)
    pane.percY = 0.9998
    t.frames(2)
    t.tap(agree)
    t.equal({panel.ctrlState.selectedIndex, Util.isUserAgreementRead}, {2, false}, "0.9998 is not the end")
    t.tap(panel.labelReadPrompt:GetChild("btnSure"))
    pane.percY = 1
    t.frames(2)
    t.tap(agree)
    t.equal({panel.ctrlState.selectedIndex, Util.isUserAgreementRead}, {1, true})
    -- The privacy policy fits its view, so it is read as it is shown.
    t.tap(panel.labelPrivacyPolicy:GetChild("btnAgree"))
    t.equal({Util.isPrivacyPolicyRead, Panel._ins, continued}, {true, nil, 0})
    t.frames(2)
    t.equal(continued, 1)
    -- Once both are accepted, the check passes at once.
    Util.CheckRead(function() continued = continued + 1 end)
    t.equal(continued, 2)
end)

t.case("opening the panel again drops the continuation that was pending", function()
    Util.isUserAgreementRead = false
    local first, second = 0, 0
    Panel.ShowInBootProcess(function() first = first + 1 end)
    Panel.ShowInBootProcess(function() second = second + 1 end)
    Panel.Close()
    t.frames(3)
    t.equal({first, second}, {0, 0})
end)

t.run()
