local t = require "testing"
local Engine = CS.Engine

local function bridge(name)
    local object = Engine.SceneObject(name)
    return object:AddComponent(CS.BridgeBhvrBase), object
end

t.case("a bound table gets its callbacks and its object moves", function()
    local calls = {}
    local table = {
        Awake = function(self) calls[#calls + 1] = "Awake" end,
        OnEnable = function(self) calls[#calls + 1] = "OnEnable" end,
        OnDisable = function(self) calls[#calls + 1] = "OnDisable" end,
    }
    local component, object = bridge("bound")
    component:Bind(table)
    t.equal(component.LuaTable, table)
    t.equal(calls, {"Awake", "OnEnable"})
    object:SetActive(false)
    t.equal(calls, {"Awake", "OnEnable", "OnDisable"})

    local parent = Engine.SceneObject("parent")
    object.transform:SetParent(parent.transform)
    parent.transform.position = {x = 1, y = 2, z = 3}
    t.near(object.transform.position, {x = 1, y = 2, z = 3})
    Engine.Object.Destroy(parent)
end)

t.case("a patch of a private operation is what native callers get", function()
    local seen = {}
    local builtin
    builtin = CS.Patch(CS.BridgeBhvrBase, "SetLuaTable", function(self, table)
        seen[#seen + 1] = table
        if table.refuse then return false end
        return builtin(self, table)
    end)
    local refused = bridge("refused")
    refused:Bind({refuse = true})
    t.equal(refused.LuaTable, nil, "the refusal reached Bind")
    local accepted = bridge("accepted")
    local table = {}
    accepted:Bind(table)
    t.equal(accepted.LuaTable, table)
    t.equal(#seen, 2)

    CS.Patch(CS.BridgeBhvrBase, "SetLuaTable", nil)
    local plain = bridge("plain")
    plain:Bind({refuse = true})
    t.equal(#seen, 2, "the patch is off")
    t.equal(plain.LuaTable.refuse, true)
end)

t.case("an error in a patch reaches the caller, and the next call still works", function()
    local builtin
    builtin = CS.Patch(CS.BridgeBhvrBase, "SetLuaTable", function(self, table)
        if table.raise then error("patched failure") end
        return builtin(self, table)
    end)
    t.raises("patched failure", function() bridge("raising"):Bind({raise = true}) end)
    local next = bridge("next")
    next:Bind({})
    t.equal(type(next.LuaTable), "table")
    CS.Patch(CS.BridgeBhvrBase, "SetLuaTable", nil)
end)

t.case("of two environments the latest patch runs, and a patch ends with its environment", function()
    local env = CS.LuaEnv()
    env:DoString([[
        CS.Patch(CS.BridgeBhvrBase, "SetLuaTable", function(self, table) return false end)
    ]])
    local inner = bridge("inner")
    inner:Bind({})
    t.equal(inner.LuaTable, nil, "the other environment's patch runs")

    local mine = 0
    local builtin
    builtin = CS.Patch(CS.BridgeBhvrBase, "SetLuaTable", function(self, table)
        mine = mine + 1
        return builtin(self, table)
    end)
    bridge("mine"):Bind({})
    t.equal(mine, 1, "the latest patch runs")
    CS.Patch(CS.BridgeBhvrBase, "SetLuaTable", nil)

    env:Dispose()
    local after = bridge("after")
    after:Bind({})
    t.equal(type(after.LuaTable), "table", "the closed environment's patch ended")
end)

t.run()
