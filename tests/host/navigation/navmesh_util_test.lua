local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3
local Util = CS.NavMeshUtil

--- A native array of the given points.
local function path(...)
    local points = {...}
    local array = Util.EnsureWayPointLength(nil, #points)
    for index, point in ipairs(points) do t.equal(Util.SetWayPoint(array, index - 1, point[1], point[2], point[3]), true) end
    return array
end

t.case("way points are read, written and resized with their errors", function()
    local corners = path({0, 0, 0}, {0, 0, 10})
    t.equal({Util.GetWayPointAndFoward(corners, 0)}, {true, 0, 0, 0, 0, 0, 1})
    local log = t.log(function()
        t.equal({Util.GetWayPointAndFoward(corners, 1)}, {false, 0, 0, 0, 0, 0, 1})
        t.equal({Util.GetWayPoint(nil, 0)}, {false, 0, 0, 0})
        t.equal(Util.SetWayPoint(corners, 2, 1, 1, 1), false)
    end)
    t.contains(log, "WayPoint不合法:count:2")
    t.contains(log, "WayPoint不合法:count:0")
    t.contains(log, "WayPoint设置不合法:count:2")
    t.raises("negative", Util.GetWayPoint, corners, -1)

    local longer = Util.EnsureWayPointLength(corners, 3)
    t.equal(#longer, 3)
    t.near(longer[1], {x = 0, y = 0, z = 10})
    t.equal(Util.EnsureWayPointLength(longer, 3), longer, "the same length keeps the array")
    local points = Util.EnsureWayPointLength(nil, 0)
    t.equal(#points, 0)
end)

t.case("lengths and shares, with a path of no length giving no shares", function()
    local corners = path({0, 0, 0}, {3, 0, 0}, {3, 0, 4}, {3, 0, 9})
    local total, shares = Util.CalculatePathLength(corners, nil)
    t.near(total, 12)
    t.near(t.table(shares), {0.25, 4 / 12, 5 / 12})
    t.near(Util.CalculatePathCornersLength(corners, 3), 7)
    t.near(Util.CalculatePathCornersLength(corners, 99), 12)

    local still = path({1, 2, 3}, {1, 2, 3}, {1, 2, 3})
    local none, noShares = Util.CalculatePathLength(still, shares)
    t.equal(none, 0)
    t.equal(noShares, shares, "the caller's list is refilled")
    t.equal(t.table(noShares), {0, 0})
    t.equal({Util.SamplePathLocation(still, noShares, 0.5)}, {true, 1, 2, 3, 0, 0, 0})

    local log = t.log(function()
        t.equal(Util.CalculatePathLength(path({1, 1, 1}), nil), 0)
        t.equal(Util.CalculatePathLength(nil, nil), 0)
    end)
    t.contains(log, "路径点不足2个")
    t.contains(log, "路径点为空")
end)

t.case("sampling by fraction takes the segment that t falls on", function()
    local corners = path({0, 0, 0}, {4, 0, 0}, {4, 0, 6})
    local _, shares = Util.CalculatePathLength(corners, nil)
    local function at(ok, ...)
        t.equal(ok, true)
        return {...}
    end
    t.near(at(Util.SamplePathLocation(corners, shares, 0)), {0, 0, 0, 1, 0, 0})
    t.near(at(Util.SamplePathLocation(corners, shares, 0.7)), {4, 0, 3, 0, 0, 1})
    t.near(at(Util.SamplePathLocation(corners, shares, 1.5)), {4, 0, 6, 0, 0, 1})
    local ok, rest = Util.SamplePathRemain(corners, shares, 0.2)
    t.equal(ok, true)
    t.near(t.table(rest), {{x = 2, y = 0, z = 0}, {x = 4, y = 0, z = 0}, {x = 4, y = 0, z = 6}})

    local log = t.log(function()
        t.equal({Util.SamplePathLocation(corners, nil, 0.5)}, {false, 0, 0, 0, 0, 0, 1})
        t.equal({Util.SamplePathRemain(path({0, 0, 0}, {1, 0, 0}), shares, 0.5)}, {false})
    end)
    t.contains(log, "路径点：[3],路径占比:null")
    t.contains(log, "路径点!=路径数+1")
end)

t.case("sampling by distance forward and back, with exact stops on corners", function()
    local line = path({0, 0, 0}, {10, 0, 0})
    t.equal({Util.SamplePathLocationForward(line, 0, 4, 6)}, {true, 1, 0, 10, 0, 0})
    t.equal({Util.SamplePathLocationForward(line, 0, 4, 5)}, {true, 0, 9, 9, 0, 0})
    t.equal({Util.SamplePathLocationForward(line, 0, 4, 7)}, {false, 0, 0, 0, 0, 0})
    local bent = path({0, 0, 0}, {10, 0, 0}, {10, 0, 10})
    t.equal({Util.SamplePathLocationForward(bent, 0, 4, 8)}, {true, 1, 2, 10, 0, 2})
    t.equal({Util.SamplePathLocationBack(bent, 2, 0, 12)}, {true, 1, 2, 8, 0, 0})
    t.equal({Util.SamplePathLocationBack(bent, 2, 4, 6)}, {true, 1, 0, 10, 0, 0})
    t.equal({Util.SamplePathLocationBack(bent, 1, 0, 11)}, {false, 0, 0, 0, 0, 0})
    t.raises("between 1 and 2", Util.SamplePathLocationBack, bent, 0, 0, 1)
end)

t.case("a follower crosses straight over when no mesh is there, and stops short of the end", function()
    local owner = Engine.SceneObject("follower").transform
    local follower = CS.NavMeshFollower(owner, 2, -1, CS.NavMeshFollower.DefaultPathCornerCount)
    t.equal(follower:SampleTargetXYZPath(0, 0, 0, 10, 0, 0, false), false)
    t.equal(follower.cachedPathCornerCount, 0)
    t.equal({follower:MoveTowardsPath(1)}, {false, 0, 0, 0})

    t.equal(follower:SampleTargetXYZPath(0, 0, 0, 10, 0, 0, true), true)
    t.equal(follower.cachedPathCornerCount, 2)
    local stops = {}
    for _ = 1, 4 do
        local moved, x = follower:MoveTowardsPath(3)
        t.equal(moved, true)
        stops[#stops + 1] = x
    end
    t.near(stops, {3, 6, 8, 8})
    t.near(follower.cachedPathTotalDistance, 10)

    -- Owner-moving calls plan again from the owner each time.
    owner.position = V(0, 0, 0)
    for _ = 1, 6 do follower:SampleTargetXYZMoveTowards(0, 0, 10, 3, true) end
    t.near(owner.position, {x = 0, y = 0, z = 8})
    local ok, x, y, z = follower:SampleSourceTargetXYZMoveTowards(0, 0, 0, 0, 0, 1, 3, true)
    t.equal({ok, x, y, z}, {true, 0, 0, 0}, "within the follow distance it stays")
end)

t.case("a follower on a path of no length and with tiny buffers makes no NaN", function()
    local follower = CS.NavMeshFollower(nil, 0, -1, 0)
    t.equal(#follower.cachedPathCorners, 2, "two entries at least")
    t.equal(follower:SampleTargetXYZPath(5, 1, 5, 5, 1, 5, true), true)
    t.equal({follower:MoveTowardsPath(1)}, {true, 5, 1, 5})
    t.equal({follower:MoveTowardsPath(1)}, {true, 5, 1, 5})
    follower.followDistance = 3
    t.equal({follower:MoveTowardsPath(1)}, {true, 5, 1, 5})

    follower.followDistance = 0
    t.equal(follower:SampleTargetXYZPath(0, 0, 0, 10, 0, 0, true), true)
    t.equal({follower:MoveTowardsPath(0 / 0)}, {true, 0, 0, 0}, "a step that is no number does not move")
    t.equal({follower:MoveTowardsPath(3)}, {true, 3, 0, 0})
end)

t.case("corner buffers without a mesh: nothing, or the straight path when forced", function()
    t.equal(Util.NavCalculatePath(V(0, 0, 0), V(5, 0, 0), -1, false, nil), 0)
    local count, corners = Util.NavCalculatePath(V(0, 0, 0), V(5, 0, 0), -1, true, nil)
    t.equal(count, 2)
    t.equal(#corners, 8)
    t.near(corners[1], {x = 5, y = 0, z = 0})
    local empty = Util.EnsureWayPointLength(nil, 0)
    local _, replaced = Util.NavCalculatePath(V(0, 0, 0), V(5, 0, 0), -1, true, empty)
    t.equal(#replaced, 8, "a buffer too short for both ends is replaced")
    t.equal({Util.RaycastXYZ(0, 0, 0, 5, 0, 0, -1)}, {true, 0, 0, 0, 0}, "off the mesh a ray is blocked at once")
    t.equal({Util.SamplePositionXYZWithNormal(1, 2, 3, 10, -1)}, {false, 1, 2, 3, 0, 0, 1, 0})
    t.equal({Util.SampleClosestPositionXYZ(1, 2, 3, 10, {1, 2})}, {false, 1, 2, 3, 0})
    t.equal(Util.CalculateClosestValidCornersNonAlloc(V(0, 0, 0), V(5, 0, 0), -1, 10, nil, false), 0)
end)

t.run()
