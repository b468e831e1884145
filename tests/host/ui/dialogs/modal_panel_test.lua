local t = require "testing"
local Toolkit = CS.Toolkit

CS.Engine.SceneObject("UIManager"):AddComponent(CS.UIManager)

--- Without a boot panel, the caller gives the dialog its place.
local function shown(dialog)
    Toolkit.Root.inst:AddChild(dialog)
    dialog:MakeFullScreen()
    t.frames(1)
    return dialog
end

t.case("the right button closes the dialog before its callback runs", function()
    local seen
    local dialog
    dialog = shown(CS.ModalPanel.Show("网络连接失败，是否重试？", "", "", nil, function() seen = dialog.isDisposed end, true))
    t.equal(dialog:GetChild("btnLeft").title, "取消")
    t.equal(dialog:GetChild("btnRight").title, "确定")
    t.equal(dialog:GetChild("labelTitle").title, "提示")
    t.tap(dialog:GetChild("btnRight"))
    t.equal(seen, true)
end)

t.case("a callback may open the next dialog at once", function()
    local second
    local first = shown(CS.ModalPanel.ShowOneBtn("first", "", function()
        second = CS.ModalPanel.ShowOneBtn("second", "again", nil, true)
    end, true))
    t.tap(first:GetChild("btnRight"))
    t.equal(first.isDisposed, true)
    t.equal(second:GetChild("btnRight").title, "again")
    CS.ModalPanel.DisposeAllPanels()
    t.equal(second.isDisposed, true)
end)

t.case("one button forgets the left callback of earlier data", function()
    local left = 0
    local dialog = shown(CS.ModalPanel.Show("a", "no", "yes", function() left = left + 1 end, nil, false))
    dialog:SetData("b", "", nil, false)
    local button = dialog:GetChild("btnLeft")
    t.equal(button.visible, false)
    t.tap(button)
    t.equal(left, 0)
    t.equal(dialog:GetChild("textContent").text, "b")
    -- Kept on close, it ends with the rest.
    t.tap(dialog:GetChild("btnRight"))
    t.equal(dialog.isDisposed, false)
    CS.ModalPanel.DisposeAllPanels()
    t.equal(dialog.isDisposed, true)
end)

t.case("the toggle calls back for the player's changes only", function()
    local values = {}
    local dialog = shown(CS.ModalPanel.Show("size", "", "", nil, nil, true))
    dialog:OpenToggle(function(value) values[#values + 1] = value end, true, "do not ask again")
    t.equal(dialog:GetController("state").selectedIndex, 1)
    local toggle = dialog:GetChild("btnToggle")
    t.equal(toggle.selected, true)
    t.equal(#values, 0)
    t.tap(toggle)
    t.equal(values, {false})
    dialog:CloseToggle()
    t.equal(toggle.visibleOnPage, false)
    dialog:CloseAndDispose()
    t.raises("SetTitle", function() dialog:SetTitle("late") end)
end)

t.case("a dialog may dispose itself inside its own click", function()
    local dialog = shown(CS.ModalPanel.Show("x", "", "", nil, nil, false))
    dialog:GetChild("btnRight").onClick:Add(function() dialog:Dispose() end)
    t.tap(dialog:GetChild("btnRight"))
    t.equal(dialog.isDisposed, true)
end)

t.run()
