local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

local function child(name, parent, position)
    local o = Engine.SceneObject(name)
    if parent then o.transform:SetParent(parent.transform) end
    o.transform.position = position or V(0, 0, 0)
    return o
end

t.case("a handler's points lie in the frame from its start to its end, scaled by their distance", function()
    local start = child("start", nil, V(0, 0, 0))
    local line = start:AddComponent(CS.CurveLinePointHandler)
    line:Reset()
    line.targetPosition = V(0, 0, 10)
    t.equal(t.table(line:GeneratePoints()), {V(0, 0, 0), V(0, 3, 5), V(0, 0, 10)})
    line:SetEndPosition(V(0, 0, 20))
    t.equal(line.targetPosition, V(0, 0, 20))

    start.transform.eulerAngles = V(0, 90, 0)
    local points = line:GeneratePoints()
    t.near(points[2], {x = 0, y = 0, z = 20}, 1e-4, "the end lies on the frame's z")

    local ending = child("end", nil, V(30, 0, 0))
    points = line:GeneratePoints(nil, ending.transform)
    t.near(points[2], {x = 0, y = 0, z = 30}, 1e-4, "an end given takes the place of its own")
    t.equal(line.cacheEndTrans, ending.transform)
end)

t.case("a line handler finds its end by kind, and has no points without one", function()
    local parent = child("parent")
    local first = child("first", parent, V(0, 0, 0))
    local last = child("last", parent, V(0, 0, 5))
    local line = last:AddComponent(CS.CurveLinePointHandler)
    line.controlPointList:Add(V(0, 0.3, 0.5))
    for _, case in ipairs {{1, nil}, {2, nil}, {3, first.transform}, {4, parent.transform}} do
        line.findEndType = case[1]
        t.equal(line:GetEndTransform(), case[2], "kind " .. case[1])
    end
    line.findEndType = 2
    t.equal(#line:GeneratePoints(), 0, "the last child has no next sibling, and only a target point has a place")
    t.equal({line:GetEndPosition()}, {false, V(0, 0, 0)})
    line.findEndType = 3
    t.equal(#line:GeneratePoints(), 3)
end)

t.case("a main handler starts from the nearest earlier main point, or from its parent", function()
    local parent = child("parent")
    local a = child("a", parent, V(0, 0, 0))
    a:AddComponent(CS.CurveMainPointHandler)
    child("plain", parent, V(0, 0, 3))
    local c = child("c", parent, V(0, 0, 6))
    local main = c:AddComponent(CS.CurveMainPointHandler)
    t.equal(main:GetStartTransform(), a.transform)
    t.equal(main.alwaysEnableGizmosPoint, true)
    local lonely = child("lonely", parent, V(0, 0, 9))
    lonely.transform:SetSiblingIndex(0)
    local alone = lonely:AddComponent(CS.CurveMainPointHandler)
    t.equal(#alone:GeneratePoints(), 0, "no earlier main point")
    t.equal(#alone:GeneratePoints(parent.transform), 2)

    local legacy = child("legacy", parent)
    legacy:SetActive(false)
    local old = legacy:AddComponent(CS.CurveMainPointHandler)
    old.parentAsStart = true
    legacy:SetActive(true)
    t.equal({old.parentAsStart, old.findStartType}, {false, 1})
    t.equal(old:GetStartTransform(), parent.transform)
    t.equal(old:HandleLegacyProperty(), false)
end)

t.case("height snapping finds the ground below any height, and keeps a point above a hole", function()
    local ground = Engine.SceneObject("ground")
    ground.layer = 11
    ground.transform.position = V(0, -2, 0)
    ground:AddComponent(Engine.BoxCollider).size = V(10, 1, 10)
    local found, at = CS.CurvePointHandler.GetClosedHeightPosition(V(1, 5000, 1))
    t.equal(found, true)
    t.near(at, {x = 1, y = -1.5, z = 1}, 1e-4)
    found, at = CS.CurvePointHandler.GetClosedHeightPosition(V(50, 3, 0))
    t.equal({found, at}, {false, V(50, 3, 0)})
    t.equal({CS.CurvePointHandler.GetClosedHeightPosXYZ(50, 3, 0, 2048)}, {false, 50, 3, 0})
    found = CS.CurvePointHandler.GetClosedHeightPosition(V(1, 0, 1), 1)
    t.equal(found, false, "another mask misses the ground")

    local frame = Engine.SceneObject("frame")
    frame.transform.position = V(1, 0, 0)
    local points = {V(0, 7, 0), V(40, 7, 0)}
    local handler = frame:AddComponent(CS.CurveLinePointHandler)
    handler.controlPointList:Add(points[1])
    handler.controlPointList:Add(points[2])
    CS.CurvePointHandler.SetPathClosedHeightPosition(handler.controlPointList, frame.transform)
    t.near(handler.controlPointList[0], {x = 0, y = -1.5, z = 0}, 1e-4)
    t.equal(handler.controlPointList[1], V(40, 7, 0))
    Engine.Object.Destroy(ground)
end)

t.run()
