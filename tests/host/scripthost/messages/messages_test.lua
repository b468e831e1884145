local t = require "testing"
local Messages = CS.SerializedMessageBhvr

local function instance(calls)
    local self = {}
    function self.OnHit(...) calls[#calls + 1] = {...} end
    return self
end

t.case("a registration calls its function with the values as of the last refresh", function()
    local calls = {}
    local self = instance(calls)
    local object = CS.Engine.SceneObject("messages")
    local component = Messages.Register(object, self, "OnHit", 3.5, true, "text")
    t.equal(object:GetComponent(Messages), component)
    local record = component.dataList[0]
    t.equal({record.dataList[0].type, record.dataList[1].type, record.dataList[2].type}, {100, 103, 102})
    record:Callback()
    t.equal(#calls, 1)
    t.equal(calls[1][1], self)
    t.equal(select("#", table.unpack(calls[1])), 1)
    record:UpdateParams()
    record.dataList[0].obj = 7
    record:Callback()
    t.equal(calls[2], {self, 3.5, true, "text"})
    record:UpdateParams()
    record:Callback()
    t.equal(calls[3], {self, 7, true, "text"})
    component:SendCallbackMessage()
    t.equal(#calls, 3)
    CS.Engine.Object.Destroy(object)
end)

t.case("a name registers once an object, and an engine object is no argument", function()
    local calls = {}
    local first, second = CS.Engine.SceneObject("a"), CS.Engine.SceneObject("b")
    Messages.Register(first, instance(calls), "OnHit")
    t.raises("注册重复的funcName:OnHit", Messages.Register, first, instance(calls), "OnHit")
    Messages.Register(second, instance(calls), "OnHit")
    t.raises("不支持的注册参数类型:", Messages.Register, second, instance(calls), "Other", first)
    t.equal(#second:GetComponent(Messages).dataList, 1)
    t.equal(#first:GetComponent(Messages).dataList, 1)
    CS.Engine.Object.Destroy(first)
    CS.Engine.Object.Destroy(second)
end)

t.case("destroying the component forgets every instance and function", function()
    local calls = {}
    local object = CS.Engine.SceneObject("messages")
    local component = Messages.Register(object, instance(calls), "OnHit", 1)
    local record = component.dataList[0]
    CS.Engine.Object.DestroyImmediate(component)
    t.equal(record.luaIns, nil)
    t.equal(record.luaFunc, nil)
    record:Callback()
    t.equal(#calls, 0)
    CS.Engine.Object.Destroy(object)
end)

t.case("the patch self test logs only while unpatched", function()
    t.contains(t.log(function() CS.AutoRuntimeInitialize.TestHotfix() end), "TestHotfix")
    CS.Patch(CS.AutoRuntimeInitialize, "TestHotfix", function() end)
    t.equal(t.log(function() CS.AutoRuntimeInitialize.TestHotfix() end), "")
    CS.Patch(CS.AutoRuntimeInitialize, "TestHotfix", nil)
end)

t.run()
