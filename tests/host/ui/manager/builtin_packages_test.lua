local t = require "testing"
local manager = CS.Engine.SceneObject("UIManager"):AddComponent(CS.UIManager)

t.case("every logo marks the end of its fade in and of its fade out", function()
    for _, location in ipairs({"CN", "JP", "TW", "KR", "EN"}) do
        local logo = manager:CreateBuildInUI("Base", "UILogo_" .. location)
        CS.UiExtension.AddToUiRoot(logo)
        local transition = logo:GetTransition("active")
        transition.ignoreEngineTimeScale = true
        local marks = {}
        transition:SetHook("fadeInEnd", function() marks[#marks + 1] = "in" end)
        -- The logo may close itself at its own mark.
        transition:SetHook("fadeOutEnd", function()
            marks[#marks + 1] = "out"
            logo:Dispose()
        end)
        transition:Play()
        t.wait(function() return logo.isDisposed end, "the fade out of UILogo_" .. location, 10)
        t.equal(marks, {"in", "out"}, location)
    end
    t.equal(CS.Toolkit.Package.GetByName("Base"), nil)
end)

t.case("the start-up panels have the children that their code looks up", function()
    local wanted = {
        UIBoot = {"textState"},
        UIBaseResFix = {"btnFix", "progressBar", "textState", "textProgress", "imgProgress"},
        DownloadPanel = {"progressBar", "textState", "textProgress", "imgProgress"},
        ModelPanel = {"btnLeft", "btnRight", "btnToggle", "labelTitle", "textContent", "textTip"},
    }
    for item, children in pairs(wanted) do
        local panel = manager:CreateBuildInUI("Base", item)
        for _, name in ipairs(children) do t.equal(panel:GetChild(name) ~= nil, true, item .. "." .. name) end
        panel:Dispose()
    end
    local agreement = manager:CreateBuildInUI("UserAgreement", "UIUserAgreementMain")
    t.equal(agreement:GetController("state").pageCount, 3)
    for _, name in ipairs({"labelUserAgreement", "labelPrivacyPolicy", "labelPrivacyPolicyPreview"}) do
        local label = agreement:GetChild(name)
        t.equal(label:GetController("state").pageCount, 2, name)
        t.equal(label:GetChild("labelScrollText").scrollPane ~= nil, true, name)
        for _, button in ipairs({"btnAgree", "btnRefuse", "btnSure"}) do
            t.equal(label:GetChild(button) ~= nil, true, name .. "." .. button)
        end
    end
    t.equal(agreement:GetChild("labelPrivacyPolicyPreview").visible, false)
    t.equal(agreement:GetChild("labelReadPrompt"):GetChild("btnSure") ~= nil, true)
    agreement:Dispose()
end)

t.case("the percent of a progress panel ends just behind the head of its bar, above it", function()
    for _, item in ipairs({"DownloadPanel", "UIBaseResFix"}) do
        local panel = manager:CreateBuildInUI("Base", item)
        local bar, text, head = panel:GetChild("progressBar"), panel:GetChild("textProgress"), panel:GetChild("imgProgress")
        -- The panels' own layout step, at half way with the threshold 0.
        head.x = bar.x + bar.width * 0.5
        text.pivot = {x = 1, y = 0.5}
        text.x = head.x - head.width * 0.5
        local headLeft = head.topLeft.x
        t.equal(headLeft >= bar.x + bar.width * 0.5 - 10, true, item .. ": the mark is at the head")
        t.near(text.topLeft.x + text.width, headLeft, 0.5, item .. ": the text ends at the mark")
        t.equal(text.topLeft.y + text.height <= bar.y, true, item .. ": the text is above the bar")
        panel:Dispose()
    end
end)

t.run()
