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

t.case("a patch's results reach native code as the types that it needs", function()
    local length = CS.CenterAAPolygonMesh.GetLength
    local finger = CS.EventExtensions.GetInputTouchFingerID
    local cases = {
        {CS.CenterAAPolygonMesh, "GetLength", length, 2.5, 2.5},
        {CS.CenterAAPolygonMesh, "GetLength", length, "7.5", 7.5},
        {CS.CenterAAPolygonMesh, "GetLength", length, 3, 3},
        {CS.EventExtensions, "GetInputTouchFingerID", finger, 9, 9},
        {CS.EventExtensions, "GetInputTouchFingerID", finger, 9.0, 9},
        {CS.EventExtensions, "GetInputTouchFingerID", finger, "11", 11},
        {CS.Debugger, "CheckLogLevel", CS.Debugger.CheckLogLevel, true, true},
        {CS.Debugger, "CheckLogLevel", CS.Debugger.CheckLogLevel, false, false},
    }
    for _, case in ipairs(cases) do
        local class, name, call, returned, expected = table.unpack(case)
        local passed
        CS.Patch(class, name, function(...) passed = {...} return returned end)
        t.equal(call(3, 4), expected, name .. " returning " .. tostring(returned))
        CS.Patch(class, name, nil)
        t.equal(passed[1], 3, "the arguments reach the patch")
    end
    t.equal(length(3, 4), 5, "the patch is off")
end)

t.case("a patch's result that does not fit is an error that names the patch", function()
    local cases = {
        {CS.CenterAAPolygonMesh, "GetLength", "abc"},
        {CS.CenterAAPolygonMesh, "GetLength", {}},
        {CS.CenterAAPolygonMesh, "GetLength", nil},
        {CS.EventExtensions, "GetInputTouchFingerID", 2.5},
        {CS.EventExtensions, "GetInputTouchFingerID", 2 ^ 40},
        {CS.EventExtensions, "GetInputTouchFingerID", "x"},
    }
    for _, case in ipairs(cases) do
        local class, name, returned = table.unpack(case)
        CS.Patch(class, name, function() return returned end)
        t.raises("the result of the patch of", function() class[name](1, 2) end)
        CS.Patch(class, name, nil)
    end
    t.equal(CS.EventExtensions.GetInputTouchFingerID(0) ~= nil, true, "the operation works again")
end)

t.case("a patch fills output parameters, and its builtin runs the body", function()
    local object = Engine.SceneObject("moved")
    object.transform.localPosition = {x = 1, y = 2, z = 3}
    local builtin
    builtin = CS.Patch(CS.TransformUtil, "GetLocalPosition", function(transform)
        local x, y, z = builtin(transform)
        return x * 10, y * 10, z * 10
    end)
    t.equal({CS.TransformUtil.GetLocalPosition(object.transform)}, {10, 20, 30})
    CS.Patch(CS.TransformUtil, "GetLocalPosition", function() return 1 end)
    t.raises("the result of the patch of", function() CS.TransformUtil.GetLocalPosition(object.transform) end)
    CS.Patch(CS.TransformUtil, "GetLocalPosition", nil)
    t.equal({CS.TransformUtil.GetLocalPosition(object.transform)}, {1, 2, 3})
    Engine.Object.Destroy(object)
end)

t.case("an error raised in a patch that returns a number reaches the caller with its traceback", function()
    CS.Patch(CS.CenterAAPolygonMesh, "GetLength", function() error("failed in the patch") end)
    t.raises("failed in the patch", function() CS.CenterAAPolygonMesh.GetLength(1, 2) end)
    CS.Patch(CS.CenterAAPolygonMesh, "GetLength", nil)
end)

t.run()
