local t = require "testing"
local PointerClick = 4

t.case("entries and script callbacks of a trigger", function()
    local object = CS.Engine.SceneObject("button")
    local trigger = CS.MEventTrigger.Get(object)
    t.equal(CS.MEventTrigger.Get(object), trigger)
    local owner = {}
    local calls = {}
    local function first(self, data) calls[#calls + 1] = "first" end
    local function second(self, data) calls[#calls + 1] = "second" end
    t.equal(trigger:Remove(PointerClick, first, owner), false)
    trigger:Add(PointerClick, first, owner)
    local entry = trigger:Add(PointerClick, second, owner)
    t.equal(trigger:GetTrigger(PointerClick), entry)
    t.equal(entry.callback.listenerCount, 2)
    t.equal(trigger:Remove(PointerClick, first, owner), true)
    t.equal(owner[first], nil)
    t.equal(entry.callback.listenerCount, 1)
    t.equal(CS.MEventTrigger.version, 2)
    t.equal(CS.MEventTrigger.Release(object), true)
end)

t.case("finger ids of the touches", function()
    t.equal(CS.EventExtensions.GetInputTouchFingerID(1), 0)
    CS.Engine.Input.SimulateTouch(7, 0, 10, 10)
    t.frames(1)
    t.equal(CS.EventExtensions.GetInputTouchFingerID(0), 7)
    t.equal(CS.EventExtensions.GetInputTouchFingerID(1), 0)
    t.equal(CS.EventExtensions.IsFingerInTouch(7), true)
    CS.Engine.Input.SimulateTouch(7, 3, 10, 10)
    t.frames(2)
    t.equal(CS.EventExtensions.IsFingerInTouch(7), false)
end)

t.run()
