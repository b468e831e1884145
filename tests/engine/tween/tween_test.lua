local t = require "testing"
local Engine = CS.Engine
local Tweens, Ease = Engine.Tweens, Engine.Ease

t.case("a move eases to its end and calls back", function()
    local moved = Engine.SceneObject("moved").transform
    local trace = {}
    local tween = Tweens.Move(moved, {x = 2, y = 0, z = 0}, 0.2)
    tween:SetEase(Ease.Linear):OnStart(function() trace[#trace + 1] = "start" end)
        :OnComplete(function() trace[#trace + 1] = "complete" end)
    t.frames(5)
    t.near(moved.position, {x = 1, y = 0, z = 0}, 1e-3)
    t.frames(5)
    t.near(moved.position, {x = 2, y = 0, z = 0})
    t.equal(trace, {"start", "complete"})
    t.equal(tween:IsActive(), false)
end)

t.case("a value tween drives any setter, and a target's tweens are killed together", function()
    local value = 0
    local tween = Tweens.ToFloat(function() return value end, function(v) value = v end, 10, 1)
    tween:SetEase(Ease.Linear):SetLoops(-1, Engine.LoopType.Yoyo)
    t.frames(25)
    t.near(value, 5, 1e-3)

    local target = Engine.SceneObject("target").transform
    tween:SetTarget(target)
    Tweens.Scale(target, {x = 3, y = 3, z = 3}, 1)
    t.equal(Tweens.IsTweening(target), true)
    t.equal(Tweens.Kill(target, true), 2)
    t.near(value, 5, 1e-3, "one that loops for ever has no end to jump to")
    t.near(target.localScale, {x = 3, y = 3, z = 3})
    t.equal(Tweens.IsTweening(target), false)
end)

t.case("a Bezier path is filled after the tween is made", function()
    local moved = Engine.SceneObject("flyer").transform
    local path = Engine.TweenPath(Engine.PathType.CubicBezier, {})
    local tween = Tweens.Path(moved, path, 0.4, Engine.PathMode.Full3D)
    tween:SetEase(Ease.Linear)
    path.wps = {{x = 4, y = 0, z = 0}, {x = 0, y = 4, z = 0}, {x = 4, y = 4, z = 0}}
    t.frames(10)
    t.near(moved.position, {x = 2, y = 3, z = 0}, 0.05)
    t.frames(10)
    t.near(moved.position, {x = 4, y = 0, z = 0})
end)

t.case("a shake returns to where it began", function()
    local shaken = Engine.SceneObject("shaken").transform
    shaken.localPosition = {x = 1, y = 1, z = 1}
    Tweens.ShakePosition(shaken, 0.3, {x = 0, y = 0.5, z = 0}, 30)
    t.frames(5)
    t.equal(shaken.localPosition.x, 1)
    t.frames(11)
    t.near(shaken.localPosition, {x = 1, y = 1, z = 1})
end)

t.case("a failing callback is logged and the tween goes on", function()
    local moved = Engine.SceneObject("moved").transform
    local tween = Tweens.Move(moved, {x = 1, y = 0, z = 0}, 0.1):OnUpdate(function() error("a script mistake") end)
    local log = t.log(function() t.frames(2) end)
    t.contains(log, "a script mistake")
    t.equal(tween:IsActive(), true)
    Engine.Object.Destroy(moved.gameObject)
    t.frames(2)
    t.equal(tween:IsActive(), false, "it ends with its target")
end)

t.case("objects with tweens, colliders and callbacks are freed with them", function()
    local function round()
        for index = 1, 10000 do
            local object = Engine.SceneObject("mote")
            object:AddComponent(Engine.SphereCollider).isTrigger = true
            Tweens.Move(object.transform, {x = index, y = 0, z = 0}, 1):OnUpdate(function() return object end)
            if index % 2 == 0 then Engine.Object.Destroy(object) end
        end
        t.frames(1)
        Engine.SceneManager.CreateScene("empty", Engine.LoadSceneMode.Single)
        return t.settle()
    end
    local objects, heap = round()
    local objectsAfter, heapAfter = round()
    t.equal(objectsAfter, objects)
    t.equal(#Tweens.ActiveTweens(), 0)
    t.near(heapAfter, heap, 64, "kilobytes of Lua heap")
end)

t.run()
