local t = require "testing"
local U, X = CS.TransformUtil, CS.TransformExtension
local E = CS.Engine
local V = E.Vector3

local function xyz(x, y, z) return {x = x, y = y, z = z} end

t.case("a move keeps untouched axes and may turn toward its end at once", function()
    local o = E.SceneObject("mover")
    o.transform.position = V(0, 7, 0)
    o.transform:DOMoveXZ(3, 4, 1, false, true)
    t.near(o.transform.forward, xyz(0.6, 0, 0.8))
    t.frames(60)
    t.near(o.transform.position, xyz(3, 7, 4))

    local still = E.SceneObject("still")
    still.transform:DOMovePosition(V(0.0005, 0, 0), 0.1, false, true)
    t.near(still.transform.forward, xyz(0, 0, 1))
    still.transform:DOLocalMoveYZ(2, 3, 0.1)
    t.frames(10)
    t.near(still.transform.localPosition, xyz(0.0005, 2, 3), 1e-3)
    E.Object.Destroy(o)
    E.Object.Destroy(still)
end)

t.case("a rotation replaces only the named angles", function()
    local o = E.SceneObject("turner")
    o.transform.eulerAngles = V(10, 0, 20)
    local tween = o.transform:DORotateY(90, 1)
    t.equal(tween ~= nil, true)
    t.frames(60)
    t.near(o.transform.eulerAngles, xyz(10, 90, 20), 1e-2)
    E.Object.Destroy(o)
end)

t.case("Bezier paths start on the first point and have three way points a segment", function()
    local parent = E.SceneObject("parent")
    parent.transform.position = V(5, 0, 0)
    parent.transform.eulerAngles = V(0, 90, 0)
    local o = E.SceneObject("pathed")
    o.transform:SetParent(parent.transform, false)
    local points = {V(1, 0, 0), V(2, 0, 0), V(3, 1, 0), V(4, 0, 0), V(5, 0, 0)}
    local tween = o.transform:DOLocalBezierCurvePath(points, 1, false)
    t.near(o.transform.localPosition, xyz(1, 0, 0))
    t.equal(#tween.path.wps, 12)
    t.equal(tween.path.wps[0], V(2, 0, 0))
    t.equal(#X.DOBezierCurvePath(o.transform, {V(0, 0, 0), V(1, 0, 0)}, 1).path.wps, 3)
    t.raises("不合法的路径点:", X.DOBezierCurvePath, o.transform, {V(0, 0, 0)}, 1)
    t.raises("不合法的路径点:", X.DOBezierCurvePath, o.transform, nil, 1)
    E.Object.Destroy(parent)
end)

t.case("an empty path is sized and filled number by number", function()
    local o = E.SceneObject("empty path")
    local tween = o.transform:DOEmptyPath(1)
    local path = tween.path
    path:EnsureWayPointLength(5)
    path:SetWayPoint(4, 1, 2, 3)
    path:EnsureWayPointLength(3)
    t.equal(#path.wps, 3)
    t.contains(t.log(function() path:SetWayPoint(3, 0, 0, 0) end), "count:3")
    t.raises("", path.EnsureWayPointLength, path, -1)
    path:SetWayPoint(2, 4, 0, 0)
    t.frames(60)
    t.near(o.transform.position, xyz(4, 0, 0))

    t.contains(t.log(function() t.equal(U.SetWayPoint(nil, 0, 1, 2, 3), false) end), "WayPoint设置不合法:count:0")
    local points = path.wps
    t.equal(U.SetWayPoint(points, 1, 1, 2, 3), true)
    t.equal(points[1], V(1, 2, 3))
    E.Object.Destroy(o)
end)

t.case("shakes, kills and the global stop", function()
    local o = E.SceneObject("shaken")
    local done = 0
    t.equal(U.DoShake(nil, 1), nil)
    U.DoKill(nil, true)
    U.DoMovePostion(o.transform, V(1, 0, 0), 1, CS.Engine.Ease.Linear, function() done = done + 1 end)
    U.DoKill(o.transform, true)
    t.equal(done, 1)
    t.near(o.transform.position, xyz(1, 0, 0))

    U.DoMoveLocalPostion(o.transform, V(2, 0, 0), 0.1, CS.Engine.Ease.Linear, function() done = done + 1 end)
    o.transform:DoShakeScaleXZ(0.5, 0.2, 0.3, 10, 90, true)
    U.DoShake(o.transform, 0.1, function() done = done + 1 end, 1, 10, 90, false, true)
    U.StopAndClearAllTweens()
    t.frames(10)
    t.equal(done, 1)
    t.near(o.transform.localScale, xyz(1, 1, 1))
    E.Object.Destroy(o)
end)

t.run()
