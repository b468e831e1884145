local t = require "testing"

local function recorder()
    local calls = {}
    local function record(name)
        return function(...) calls[#calls + 1] = {name, ...} end
    end
    return calls, record
end

t.case("handlers run in the order added, a pair as a method of its table", function()
    local calls, record = recorder()
    local listener = CS.EventListener_Int()
    local self = {}
    local function method(this, value) calls[#calls + 1] = {"f", this == self, value} end
    listener:Add(record("A"))
    listener:Add(method, self)
    listener:Add(record("B"))
    listener:Invoke(5)
    t.equal(calls, {{"A", 5}, {"f", true, 5}, {"B", 5}})
    t.equal(CS.EventListener.version, 2)
end)

t.case("a pair added twice is removed once, then its record is gone", function()
    local count = 0
    local listener = CS.EventListener()
    local self = {}
    local function method() count = count + 1 end
    listener:Add(method, self)
    listener:Add(method, self)
    listener:Invoke()
    t.equal(count, 2)
    listener:Remove(method, self)
    listener:Remove(method, self)
    listener:Invoke()
    t.equal(count, 3)
    listener:Remove(method, nil)
    listener:Add(method, nil)
    listener:Set(method, nil)
    listener:Invoke()
    t.equal(count, 4)
end)

t.case("a pair on two listeners: the table records only the later wrapper", function()
    local count = 0
    local first, second = CS.EventListener_String(), CS.EventListener_String()
    local self = {}
    local function method(_, text) count = count + #text end
    first:Add(method, self)
    second:Add(method, self)
    first:Remove(method, self)
    first:Invoke("ab")
    second:Invoke("abc")
    t.equal(count, 5)
    second:Remove(method, self)
    second:Invoke("abc")
    t.equal(count, 8)
end)

t.case("changes during a dispatch take effect at the next one", function()
    local calls, record = recorder()
    local listener = CS.EventListener_Bool()
    local self = {}
    local function removeSelf(this) listener:Remove(removeSelf, this) calls[#calls + 1] = {"self"} end
    local late = record("late")
    listener:Add(removeSelf, self)
    listener:Add(function() listener:Add(late) end)
    listener:Add(record("after"))
    listener:Invoke(true)
    t.equal(calls, {{"self"}, {"after", true}})
    listener:Invoke(false)
    t.equal(calls, {{"self"}, {"after", true}, {"after", false}, {"late", false}})
end)

t.case("Set replaces every handler, Clear removes them, and an error ends the dispatch", function()
    local calls, record = recorder()
    local listener = CS.EventListener_Float()
    listener:Add(record("A"))
    listener:Add(record("B"))
    local self = {}
    listener:Set(function(this, value) calls[#calls + 1] = {"f", this == self, value} end, self)
    listener:Invoke(1.5)
    t.equal(calls, {{"f", true, 1.5}})
    listener:Clear()
    listener:Invoke(2)
    t.equal(#calls, 1)

    listener:Add(function() error("broken handler") end)
    listener:Add(record("never"))
    t.raises("broken handler", function() listener:Invoke(3) end)
    t.equal(#calls, 1)
end)

t.case("animation events reach the listeners in order", function()
    local calls, record = recorder()
    local object = CS.Engine.SceneObject("animated")
    local dispatch = object:AddComponent(CS.AnimationEventDispatch)
    local self = {}
    local function method(text) calls[#calls + 1] = {"method", text} end
    dispatch:AddEventListener(method, self)
    dispatch:DispatchAniEvent("nobody")
    t.equal(#calls, 0)
    local native = record("native")
    dispatch:AddEventListener(native)
    self[method] = record("stored")
    dispatch:AddEventListener(method, self)
    dispatch:DispatchAniEvent("hit")
    t.equal(calls, {{"native", "hit"}, {"stored", "hit"}})
    dispatch:RemoveEventListener(method, self)
    dispatch:RemoveEventListener(native)
    dispatch:DispatchAniEvent("gone")
    t.equal(#calls, 2)
    CS.Engine.Object.Destroy(object)
end)

t.run()
