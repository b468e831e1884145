local t = require "testing"
local Toolkit = CS.Toolkit
local Input = CS.Engine.Input
local Began, Moved, Ended = 0, 1, 3

local function finger(id, phase, x, y)
    Input.SimulateTouch(id, phase, x, CS.Engine.Screen.height - y)
end

local function host()
    local panel = Toolkit.Panel()
    panel.opaque = true
    panel:SetSize(1000, 600)
    Toolkit.Root.inst:AddChild(panel)
    return panel
end

local function counter(gesture, names)
    local counts = {}
    for _, name in ipairs(names) do
        gesture[name]:Add(function() counts[name] = (counts[name] or 0) + 1 end)
    end
    return counts
end

local function drag(id, from, to, steps)
    finger(id, Began, from, 100)
    t.frames(1)
    for i = 1, steps do
        finger(id, Moved, from + (to - from) * i / steps, 100)
        t.frames(1)
    end
    finger(id, Ended, to, 100)
    t.frames(2)
end

t.case("a touch gesture acts only beyond its distance", function()
    local panel = host()
    local gesture = CS.TouchGesture(panel)
    local counts = counter(gesture, {"onBegin", "onMove", "onEnd", "onAction"})
    drag(1, 100, 103, 1)
    t.equal(counts, {})
    drag(1, 100, 250, 5)
    t.equal({counts.onBegin, counts.onEnd, counts.onAction}, {1, 1, nil})
    drag(1, 100, 350, 5)
    t.equal({counts.onBegin, counts.onEnd, counts.onAction}, {2, 2, 1})
    t.near(gesture.stagePosition.x, 250, 0.01)
    gesture:Dispose()
    panel:Dispose()
end)

t.case("a second finger ends a stick's drag, and disabling forgets the fingers", function()
    local panel = host()
    local stick = CS.RockerGesture(panel)
    local counts = counter(stick, {"onBegin", "onEnd"})
    finger(1, Began, 100, 100)
    t.frames(1)
    finger(1, Moved, 160, 100)
    t.frames(1)
    t.equal(counts.onBegin, 1)
    finger(2, Began, 500, 300)
    t.frames(1)
    t.equal(counts.onEnd, 1)
    finger(2, Ended, 500, 300)
    t.frames(1)
    finger(1, Moved, 220, 100)
    t.frames(1)
    t.equal(counts.onBegin, 1)
    finger(1, Ended, 220, 100)
    t.frames(1)
    -- Switched off in the middle of a drag, the stick still works once it is on again.
    finger(3, Began, 100, 100)
    t.frames(1)
    stick:Enable(false)
    finger(3, Ended, 100, 100)
    t.frames(1)
    stick:Enable(true)
    drag(4, 100, 200, 4)
    t.equal(counts.onBegin, 2)
    stick:Dispose()
    panel:Dispose()
end)

t.case("a pinch measures the spread of two fingers", function()
    local panel = host()
    local pinch = CS.PinchGesture2(panel)
    local counts = counter(pinch, {"onBegin", "onEnd", "onAction"})
    finger(1, Began, 400, 300)
    finger(2, Began, 500, 300)
    t.frames(1)
    for step = 1, 5 do
        finger(2, Moved, 500 + step * 10, 300)
        t.frames(1)
    end
    t.near(pinch.scale, 1.5, 1e-3)
    t.equal(counts.onBegin, 1)
    finger(2, Ended, 550, 300)
    t.frames(1)
    t.equal(counts.onEnd, 1)
    -- The finger that is left cannot start a pinch alone.
    finger(1, Moved, 300, 300)
    t.frames(1)
    t.equal(counts.onBegin, 1)
    finger(1, Ended, 300, 300)
    t.frames(1)
    pinch:Dispose()
    panel:Dispose()
end)

t.run()
