-- The server demands a newer package: the update dialog comes back after each press, and the game never starts.
local t = require "testing"

local function dialog()
    local panel = CS.UIBoot.g_panel
    if not panel then return nil end
    for index = panel.numChildren - 1, 0, -1 do
        local child = panel:GetChildAt(index)
        local ok, text = pcall(function() return child:GetChild("textContent").text end)
        if ok and text == CS.LanguageManager.Ins:GetString("Base_UpdatePackageTip") then return child end
    end
end

t.case("the update dialog opens the store page and comes back", function()
    t.wait(dialog, "the update dialog", 60)
    local first = dialog()
    local log = t.log(function()
        t.tap(first:GetChild("btnRight"))
        t.frames(2)
    end)
    t.contains(log, "open URL: https://store.example/game")
    t.equal(first.isDisposed, true)
    t.equal(dialog() ~= nil, true)
    t.frames(30)
    t.equal(CS.LuaManager.Ins, nil)
end)

t.run()
