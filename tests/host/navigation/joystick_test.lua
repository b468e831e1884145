local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

--- A walker on a square area of 20 x 20 round the origin, seen by a camera turned `yaw` degrees.
local function walker(yaw)
    local camera = Engine.SceneObject("camera"):AddComponent(Engine.Camera)
    camera.transform.eulerAngles = V(0, yaw or 0, 0)
    local body = Engine.SceneObject("walker")
    local move = body:AddComponent(CS.MoveController)
    move:BindData(camera, {p0 = {x = -10, y = 0, z = -10}, p1 = {x = 10, y = 0, z = -10}, p2 = {x = 10, y = 0, z = 10},
                           p3 = {x = -10, y = 0, z = 10}, p4 = {x = 0, y = 0, z = 0}}, V(5, 5, 5))
    return move, body.transform
end

t.case("the joystick walks relative to the camera, smoothed, and events mark start and stop", function()
    local move, body = walker(90)
    t.equal(#move.obstacleVec3s, 4)
    local events, speeds = {}, {}
    move.startMove = function() events[#events + 1] = "start" end
    move.stopMove = function() events[#events + 1] = "stop" end
    move.upateSpeed = function(speed) speeds[#speeds + 1] = speed end
    move:UpdatePlayerInput(Engine.Vector2(3, 4), 2)
    t.near(move.targetPlayerInput, {x = 0.6, y = 0.8})
    t.frames(1)
    t.equal(events, {"start"})
    move:UpdatePlayerInput(Engine.Vector2(0, 1), 2)
    t.frames(30)
    local at = body.position
    t.equal(at.x > 1 and math.abs(at.z) < 1.5, true, "along the camera's forward, world +x")
    t.equal(speeds[#speeds], 2)
    move:UpdatePlayerInput(Engine.Vector2(0, 0), 2)
    t.frames(150)
    t.equal(events, {"start"}, "not before 3 seconds")
    t.frames(10)
    t.equal(events, {"start", "stop"})
end)

t.case("the walker stays inside its area, and a paused recovery holds the stop back", function()
    local move, body = walker(0)
    local speeds = {}
    move.upateSpeed = function(speed) speeds[#speeds + 1] = speed end
    body.position = V(9.99, 0, 0)
    move:UpdatePlayerInput(Engine.Vector2(1, 0), 3)
    t.frames(20)
    t.near(body.position, {x = 9.99, y = 0, z = 0})
    t.equal(speeds[#speeds], 0)
    t.equal(move.velocity.x > 0, true, "the velocity follows the input")

    local stops = 0
    move.stopMove = function() stops = stops + 1 end
    move:ForbidRecover(true)
    move:ResetMove()
    t.frames(200)
    t.equal(stops, 0)
    t.equal(move.stopTimer > 3, true)
    t.near(body.position, {x = 9.99, y = 0, z = 0})
end)

t.case("points in polygons, through vertices too", function()
    local square = {V(0, 0, 0), V(10, 0, 0), V(10, 0, 10), V(0, 0, 10)}
    t.equal(CS.MoveController.IsPointInsidePolygon(V(5, 7, 5), square), true)
    t.equal(CS.MoveController.IsPointInsidePolygon(V(15, 0, 5), square), false)
    local diamond = {V(0, 0, -1), V(1, 0, 0), V(0, 0, 1), V(-1, 0, 0)}
    t.equal(CS.MoveController.IsPointInsidePolygon(V(0, 0, 0), diamond), true, "a ray through a vertex")
    t.equal(CS.MoveController.IsPointInsidePolygon(V(-2, 0, 0), diamond), false)
    t.equal(CS.MoveController.IsPointInsidePolygon(V(0, 0, 0), {}), false)
    t.raises("p0", function() walker(0):BindData(nil, {}, V(0, 0, 0)) end)
end)

t.run()
