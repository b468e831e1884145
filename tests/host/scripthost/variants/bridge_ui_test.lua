-- options: --screen 400x400
local t = require "testing"
local E, T = CS.Engine, CS.Toolkit
local Input = E.Input

local function recorder(calls, events)
    local self = {}
    for _, event in ipairs(events) do
        self[event] = function(_, context) calls[#calls + 1] = event end
    end
    return self
end

--- A widget over the top-left quarter of the screen.
local function panel()
    local shape = T.Shape()
    shape:SetSize(200, 200)
    T.Root.inst:AddChild(shape)
    return shape
end

local function touch(phase, x, y)
    Input.SimulateTouch(1, phase, x, y)
    t.frames(2)
end

t.case("a swipe on the widget reaches the drag bridge", function()
    local shape = panel()
    local calls = {}
    local o = E.SceneObject("drag")
    local bridge = CS.BridgeBhvrDrag.AddDragBhvr(o, recorder(calls, {"OnBeginDrag", "OnDrag", "OnEndDrag", "OnEnable"}), shape)
    -- The object's bridge is used again, and it binds once in its life.
    t.contains(t.log(function() t.equal(CS.BridgeBhvrDrag.AddDragBhvr(o, "Ignored", shape), bridge) end),
               "already binding")
    -- Screen positions count from the bottom left.
    touch(E.TouchPhase.Began, 50, 350)
    touch(E.TouchPhase.Moved, 52, 349)
    t.equal(calls, {})
    touch(E.TouchPhase.Moved, 90, 330)
    touch(E.TouchPhase.Moved, 120, 320)
    touch(E.TouchPhase.Ended, 120, 320)
    t.equal(calls[1], "OnBeginDrag")
    t.equal(calls[#calls], "OnEndDrag")
    local drags = 0
    for _, call in ipairs(calls) do if call == "OnDrag" then drags = drags + 1 end end
    t.equal(drags >= 2, true)
    shape:Dispose()
    E.Object.Destroy(o)
end)

t.case("pointer events are dropped while the touch is on the UI, unless told otherwise", function()
    local shape = panel()
    local calls = {}
    local o = E.SceneObject("pointer")
    local bridge = CS.BridgeBhvrEventTrigger.AddBhvr(o, recorder(calls, {"OnPointerClick"}))
    local record = CS.Engine.PointerEventData()
    touch(E.TouchPhase.Began, 50, 350)
    t.equal(T.Stage.isTouchOnUI, true)
    bridge:OnPointerClick(record)
    t.equal(#calls, 0)
    bridge.ignoreUiEvent = true
    bridge:OnPointerClick(record)
    t.equal(#calls, 1)
    touch(E.TouchPhase.Ended, 50, 350)
    shape:Dispose()
    E.Object.Destroy(o)
end)

t.run()
