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
    t.equal(copy.resourcePaths, source.resourcePaths)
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

t.run()
