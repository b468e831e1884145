local t = require "testing"
local Map = CS.EditableMap

t.case("the editor behaviour relays its callbacks until it is destroyed", function()
    local seen = {}
    local holder = CS.Engine.SceneObject("relay")
    holder:SetActive(false)
    local relay = holder:AddComponent(Map.MapEditorBhvr)
    for _, name in ipairs({"onAwake", "onStart", "onEnable", "onDisable", "onDestroy", "onUpdate", "onLateUpdate",
                           "onGUI"}) do
        relay[name] = function() seen[#seen + 1] = name end
    end
    holder:SetActive(true)
    t.frames(1)
    holder:SetActive(false)
    relay:OnGUI()
    t.equal({seen[1], seen[2], seen[3]}, {"onAwake", "onEnable", "onStart"})
    t.equal(seen[#seen - 1], "onDisable")
    t.equal(seen[#seen], "onGUI")
    local count = #seen
    CS.Engine.Object.Destroy(holder)
    t.frames(1)
    t.equal(seen[#seen], "onDestroy")
    t.frames(2)
    t.equal(#seen, count + 1, "nothing runs after it")
    t.equal(relay.alive, false)
end)

t.case("the editor entry calls a registered editor, which the game does not have", function()
    t.equal(Map.MapEditorMain.editorMain, nil)
    local first = CS.Engine.SceneObject("editor"):AddComponent(Map.MapEditorMain)
    t.equal(Map.MapEditorMain.ins, first)
    local called = 0
    Map.MapEditorMain.editorMain = function() called = called + 1 end
    local second = CS.Engine.SceneObject("editor"):AddComponent(Map.MapEditorMain)
    Map.MapEditorMain.editorMain = nil
    t.equal(called, 1)
    t.equal(Map.MapEditorMain.ins, second)
end)

t.case("serialized values are found by key", function()
    local function record(key, text)
        local data = CS.BridgeBhvrObj()
        data.key = key
        data.str = text
        return data
    end
    local holder = CS.Engine.SceneObject("values")
    holder:SetActive(false)
    local values = holder:AddComponent(Map.TerrainTool)
    values.dataList:Add(record("a", "1"))
    values.dataList:Add(record("a", "2"))
    holder:SetActive(true)
    t.equal(values:GetData("a").str, "2")
    local b = record("b", "3")
    values:AddData(b, 0)
    values:AddData(record("b", "4"), 0)
    t.equal(#values.dataList, 3)
    t.equal(values.dataList[0], b)
    t.equal(values:GetData("b").str, "3")
    values:AddData(record("c", "5"), 99)
    t.equal(values.dataList[3].key, "c")
    values:RemoveData(b)
    t.equal(values:GetData("b"), nil)
    t.equal(#values.dataList, 3)
end)

t.run()
