local t = require "testing"
local Toolkit = CS.Toolkit
local Input = CS.Engine.Input
local Began, Ended = 0, 3

--- A tap at the middle of a widget.
local function tap(widget)
    local point = widget:LocalToGlobal({x = widget.width / 2, y = widget.height / 2})
    Input.SimulateTouch(1, Began, point.x, CS.Engine.Screen.height - point.y)
    t.frames(1)
    Input.SimulateTouch(1, Ended, point.x, CS.Engine.Screen.height - point.y)
    t.frames(1)
end

t.case("a combo box opens its list on a click and takes the entry clicked", function()
    local holder = Toolkit.Panel()
    holder:SetSize(300, 300)
    Toolkit.Root.inst:AddChild(holder)
    local combo = Toolkit.ComboBox()
    combo.name = "language"
    combo:SetSize(120, 30)
    holder:AddChild(combo)
    local title = Toolkit.TextField()
    title.name = "title"
    title:SetSize(120, 30)
    combo:AddChild(title)
    combo.items = {"中文", "English", "日本語"}
    combo.values = {"CN", "EN", "JP"}
    combo.value = "EN"
    t.equal({combo.selectedIndex, combo.title}, {1, "English"})
    t.equal(CS.UiExtension.GetComboBoxChild(holder, "language"), combo)
    t.equal(CS.UiExtension.GetTreeChild(holder, "language"), nil)
    local changes = 0
    combo.onChanged:Add(function() changes = changes + 1 end)
    tap(combo)
    t.equal(combo.isDropdownShown, true)
    tap(Toolkit.Root.inst:GetChild("dropdown"):GetChild("item2"))
    t.equal({combo.isDropdownShown, combo.selectedIndex, combo.value, title.text, changes}, {false, 2, "JP", "日本語", 1})
    -- A second click closes the list without a choice; the same entry again raises nothing.
    tap(combo)
    tap(combo)
    t.equal({combo.isDropdownShown, changes}, {false, 1})
    tap(combo)
    tap(Toolkit.Root.inst:GetChild("dropdown"):GetChild("item2"))
    t.equal(changes, 1)
    combo.items = {"one"}
    t.equal({combo.selectedIndex, combo.value}, {-1, ""})
    tap(combo)
    holder:Dispose()
    t.equal(Toolkit.Root.inst:GetChild("dropdown"), nil, "the list goes with its box")
end)

t.case("a tree view shows expanded folders' children, indented, and folds them on a click", function()
    local tree = Toolkit.TreeView()
    tree.name = "files"
    tree:SetSize(200, 0)
    Toolkit.Root.inst:AddChild(tree)
    local folder = Toolkit.TreeNode("maps", true)
    local inner = Toolkit.TreeNode("sea", false)
    folder:AddChild(inner)
    tree.rootNode:AddChild(folder)
    tree.rootNode:AddChild(Toolkit.TreeNode("readme", false))
    t.equal({tree.numChildren, tree.height}, {2, 60})
    local clicked = {}
    tree.onClickNode:Add(function(context) clicked[#clicked + 1] = context.data.text end)
    tap(tree:GetNodeRow(folder))
    t.equal({tree.numChildren, clicked[1]}, {3, "maps"})
    local row = tree:GetNodeRow(inner)
    t.equal({row.x, row.y, row.title}, {15, 30, "sea"})
    tap(row)
    t.equal({tree.numChildren, clicked[2]}, {3, "sea"})
    tap(tree:GetNodeRow(folder))
    t.equal({tree.numChildren, tree:GetNodeRow(inner)}, {2, nil})
    t.raises("below itself", function() inner:AddChild(folder) end)
    tree:Dispose()
end)

t.run()
