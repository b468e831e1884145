local t = require "testing"
local Engine = CS.Engine

t.case("host types sit under their namespace or holder", function()
    t.equal(type(CS.TcpClient), "table")
    t.equal(type(CS.Tessik.Assets), "table")
    t.equal(type(CS.Morvane.Citadel.CitadelData), "table")
    t.equal(type(CS.ManifestTool.ResInfo), "table")
    t.equal(type(CS.Toolkit.Button), "table")
    t.equal(type(Engine.Time), "table")
end)

t.case("enumerations are plain integers", function()
    t.equal(CS.Location.JP, 2)
    t.equal(math.type(CS.Location.JP), "integer")
end)

t.case("a generic type has one name an instantiation, and a generic base's statics come through", function()
    local listener = CS.EventListener_Int()
    local got
    listener:Add(function(value) got = value end)
    listener:Invoke(5)
    t.equal(got, 5)
    t.equal(CS.LuaManager.Ins, CS.LuaManager.Ins)
end)

t.case("one proxy an object, of its most derived class", function()
    local object = Engine.SceneObject("proxy")
    local added = object:AddComponent(CS.BridgeBhvrBase)
    t.equal(object:GetComponent(CS.BridgeBhvrBase), added)
    local keyed = {[added] = true}
    t.equal(keyed[object:GetComponent(CS.BridgeBhvrBase)], true)
    t.equal(object.transform, object.transform)
    Engine.Object.Destroy(object)
    coroutine.yield()
    t.raises("", function() return object.transform end)
end)

t.case("value types are copies and tables stand in for them", function()
    local object = Engine.SceneObject("values")
    local position = object.transform.position
    position.x = 9
    t.equal(object.transform.position.x, 0, "a copy")
    object.transform.position = {x = 1, y = 2, z = 3}
    t.near(object.transform.position, {x = 1, y = 2, z = 3})
    t.raises("", function() object.transform.position = "up" end)
end)

t.run()
