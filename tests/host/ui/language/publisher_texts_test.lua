-- package: fixtures/english
local t = require "testing"

CS.Engine.PlayerPrefs.SetInt("playerCurLanguageType", 5)

t.case("the package's texts fill the English and Korean columns", function()
    local language = CS.LanguageManager.Ins
    t.equal(language.curLanguage, 5)
    t.equal(language:GetString("Base_ButtonSure"), "OK")
    t.equal(language:GetString("UserAgreement_PrivacyPolicyContent"), "<b>Privacy</b>")
    -- What the package leaves out stays empty: there is no fallback to another language.
    t.equal(language:GetString("Base_ButtonCancel"), "")
    t.equal(t.table(CS.BaseLanguage.languageMap["Base_ButtonSure"]), {"确定", "確定", "確定", "확인", "OK"})
end)

t.run()
