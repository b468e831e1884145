local t = require "testing"
local Map = CS.EditableMap

--- An open map of area bit 1 whose grid the script keeps.
local function finder(width, height)
    local area = Map.MapConst.TwoDim(string.rep("\1", width * height), width, height)
    local f = Map.MapPathFinder(area)
    f.curFinderAreaMask = 1
    return f, area
end

local function cells(list)
    local out = {}
    for i = 0, #list - 1 do out[#out + 1] = {list[i].x, list[i].y} end
    return out
end

t.case("the finder shares the script's grids", function()
    local f, area = finder(4, 3)
    t.equal(f.area, area)
    area:Set(1, 0, 0)
    area:Set(1, 1, 0)
    t.equal(f:Reachable(1, 0), false)
    f.activeBarrierCount:Set(3, 2, 1)
    t.equal(f:GetActiveBarrier(3, 2), 1)
    t.equal(f:Reachable(3, 2), false)
    t.equal(f:FindPath(Map.Node2(0, 0), Map.Node2(2, 0)), true)
    -- The wall leaves one way out of the first column, and corners are not cut.
    local path = cells(f.pathNodeList)
    t.equal({path[1], path[2], path[3], path[4], path[#path]}, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 0}})
    t.equal(#path, 7)
    local ok, x, y = f:GetPathPos(3)
    t.equal({ok, x, y}, {true, 1, 2})
    t.raises("out of range", function() area:Get(4, 0) end)
end)

t.case("a search on the worker is delivered in a later frame", function()
    local f, area = finder(32, 32)
    for y = 0, 30 do area:Set(16, y, 0) end
    f:Init()
    local counts = {}
    f.onPathFindComplete = function(count) counts[#counts + 1] = count end
    t.equal(f:StartFindPath(Map.Node2(0, 0), Map.Node2(31, 0)), true)
    t.equal(f:StartFindPath(Map.Node2(0, 0), Map.Node2(1, 1)), false)
    t.equal(f.busying, true)
    t.wait(function() return #counts > 0 end, "the path")
    t.equal(f.busying, false)
    local path = cells(f.pathNodeList)
    t.equal(counts[1], #path)
    t.equal(path[1], {0, 0})
    t.equal(path[#path], {31, 0})
    local crossed = false
    for _, cell in ipairs(path) do crossed = crossed or (cell[1] == 16 and cell[2] == 31) end
    t.equal(crossed, true, "it goes round the wall")

    -- Stopped at once, it never calls back.
    t.equal(f:StartFindPath(Map.Node2(0, 0), Map.Node2(31, 0)), true)
    f:StopFindPath()
    t.frames(5)
    t.equal(#counts, 1)
    f:Reset()
    t.equal(f.onPathFindComplete, nil)
end)

t.case("an error in the callback is logged and the finder goes on", function()
    local f = finder(4, 4)
    f:Init()
    f.onPathFindComplete = function() error("broken callback") end
    local log = t.log(function()
        f:StartFindPath(Map.Node2(0, 0), Map.Node2(3, 3))
        t.wait(function() return not f.busying end, "the search")
    end)
    t.contains(log, "broken callback")
    f.onPathFindComplete = nil
    t.equal(f:FindPath(Map.Node2(0, 0), Map.Node2(1, 0)), true)
end)

t.case("a patched reach test reaches the search on the main thread", function()
    local f = finder(5, 1)
    local builtin
    builtin = CS.Patch(Map.MapPathFinder, "Reachable", function(self, x, y, ...)
        if select("#", ...) == 0 and x == 2 then return false end
        return builtin(self, x, y, ...)
    end)
    f:FindPath(Map.Node2(0, 0), Map.Node2(4, 0))
    CS.Patch(Map.MapPathFinder, "Reachable", nil)
    t.equal(#f.pathNodeList, 0)
    f:FindPath(Map.Node2(0, 0), Map.Node2(4, 0))
    t.equal(#f.pathNodeList, 5)
end)

t.case("nearest reachable cells move the target", function()
    local f, area = finder(5, 5)
    for x = 0, 4 do for y = 0, 4 do area:Set(x, y, 0) end end
    area:Set(3, 1, 1)
    t.equal({f:TryGetNearCPosition(1, 0, 2, 2)}, {true, 3, 1})
    t.equal({f:TryGetNearMPosition(0, 0, 2, 2)}, {false, 2, 2})
    t.equal(f:ChangeActiveBarrier(3, 1, -1), 255)
    t.equal({f:TryGetNearManhattanFrom(0, 0, 1, 0, 2, 2, 3)}, {false, 2, 2})
end)

t.run()
