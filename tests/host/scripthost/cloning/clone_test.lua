local t = require "testing"
local Clone = CS.CloneObject
local Net = CS.ConfigManager.NetConfig

local function record()
    local source = Net()
    source.latestVersion = "15"
    source.forceUpgrade = true
    source.resourcePaths = {"p1", "p2"}
    return source
end

t.case("a field-by-field copy shares fields whose type is not cloneable", function()
    local source = record()
    local copy = Clone.Clone(source)
    t.equal(copy ~= source, true)
    t.equal({copy.latestVersion, copy.forceUpgrade}, {"15", true})
    -- Arrays are cloneable: the copy has an array of its own with the same texts.
    t.equal({copy.resourcePaths ~= source.resourcePaths, t.table(copy.resourcePaths)}, {true, {"p1", "p2"}})
    copy.latestVersion = "16"
    t.equal(source.latestVersion, "15")
    t.raises("nothing to clone", Clone.Clone, nil)
    t.raises("", Clone.ReflectionCloneArray, {1, 2})
end)

t.case("a field-by-field copy carries read-only fields, so a date stays the same date", function()
    local date = CS.DateTime.Utc(2024, 2, 29, 13, 45, 6, 789)
    local copy = Clone.Clone(date)
    t.equal({copy.Year, copy.Month, copy.Day, copy.Hour, copy.Minute, copy.Second, copy.Millisecond},
            {2024, 2, 29, 13, 45, 6, 789})
    t.equal(copy.UnixMilliseconds, date.UnixMilliseconds)
end)

t.case("a serialized copy is deep and keeps only serialized fields", function()
    local source = record()
    local copy = Clone.Clone(source, true)
    t.equal({copy.latestVersion, copy.forceUpgrade, copy.resourcePaths}, {"15", true, nil})
    t.equal(Clone.SerializedClone(nil), nil)

    local bridge = CS.BridgeBhvrObj(105, CS.Engine.Vector3(1, 2, 3))
    bridge.key = "at"
    local bridgeCopy = Clone.SerializedClone(bridge)
    t.equal({bridgeCopy.key, bridgeCopy.vector3}, {"at", CS.Engine.Vector3(1, 2, 3)})
    t.raises("serializable", Clone.SerializedClone, CS.Engine.SceneObject("not serializable"))
end)

t.case("arrays: texts are copied as they are, plain values are refused", function()
    local config = CS.ConfigManager.LocalConfig()
    config.Gateways = {"a/", "b/"}
    local copy = Clone.Clone(config.Gateways)
    t.equal({copy ~= config.Gateways, t.table(copy)}, {true, {"a/", "b/"}})
    t.raises("array of references", Clone.ReflectionClone, CS.Engine.Physics.RaycastAll(CS.Engine.Ray(CS.Engine.Vector3(0, 0, 0), CS.Engine.Vector3(0, 0, 1)), 1, -1))
end)

t.case("an array of plain values in a record is copied with it, though it cannot be cloned alone", function()
    local source = CS.Vertexhelper(2, 3, 0, 0)
    source.triangles[1] = 7
    local copy = Clone.Clone(source)
    t.equal({copy.triangles ~= source.triangles, t.table(copy.triangles), #copy.vertices}, {true, {0, 7, 0}, 2})
    copy.triangles[1] = 8
    t.equal(source.triangles[1], 7)
    t.raises("array of references", Clone.ReflectionClone, source.triangles)
end)

t.case("a list is copied as the list type that a script names, its own type among them", function()
    local root = CS.Engine.SceneObject("root")
    for _, name in ipairs({"a", "b", "a"}) do CS.Engine.SceneObject(name).transform:SetParent(root.transform) end
    local found = CS.TransformUtil.FindChildrenArray(root.transform, {"a"}, true, false, nil)
    local copy = Clone.CloneList(found, found:GetType())
    t.equal({copy ~= found, copy:GetType() == found:GetType(), #copy, copy[0], copy[1]},
            {true, true, 2, found[0], found[1]})
    local Nodes = CS.EditableMap.List_Node2
    local nodes = Nodes()
    nodes:Add({x = 1, y = 2})
    local nodesCopy = Clone.CloneList(nodes, Nodes)
    t.equal({nodesCopy ~= nodes, nodes:GetType() == Nodes, nodesCopy:GetType() == Nodes, nodesCopy[0].y},
            {true, true, true, 2})
    t.raises("a list type is needed", Clone.CloneList, found, CS.Engine.Transform)
    t.raises("a list type is needed", Clone.CloneList, found, root.transform:GetComponentsInChildren(CS.Engine.Transform):GetType())
    CS.Engine.Object.DestroyImmediate(root)
end)

t.run()
