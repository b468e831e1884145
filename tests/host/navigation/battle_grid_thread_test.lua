local t = require "testing"
local Map = CS.EditableMap
local Engine = CS.Engine

--- A battle map of `width` x `height` unit cells, as BSON; `block(x, z)` gives a cell's type.
local function battleMap(width, height, block)
    local cells = {}
    for z = 0, height - 1 do
        for x = 0, width - 1 do cells[#cells + 1] = ("[%d, %.1f]"):format(block(x, z), x * 0.1) end
    end
    local text = ('{"x": %d, "y": 0, "z": %d, "width": %d, "height": %d, "gridSize": 1, "mapData": [%s]}')
        :format(width / 2, height / 2, width, height, table.concat(cells, ","))
    return Engine.JObject.Parse(text):ToBson()
end

-- A barrier of the given type across the middle row, with one gap at x = 18.
local function barrier(type)
    return function(x, z) return (z == 5 and x ~= 18) and type or 1 end
end

t.case("a battle map is read and searched on a worker, its way delivered on the main thread", function()
    local manager = Engine.SceneObject("battle"):AddComponent(CS.RTSMapManager)
    -- The finder takes block types for area bits: water (2) fails the mask 1 that walkable ground (1) passes.
    manager:ReadAStart(battleMap(20, 10, barrier(2)))
    local finder = manager.mMapPathFinder
    t.equal({finder.width, finder.height}, {10, 20})
    finder.curFinderAreaMask = 1
    local counts = {}
    finder.onPathFindComplete = function(count) counts[#counts + 1] = count end
    -- The finder's cells are [z, x]: from (x 2, z 0) to (x 2, z 9).
    t.equal(finder:StartFindPath(Map.Node2(0, 2), Map.Node2(9, 2)), true)
    t.wait(function() return #counts > 0 end, "the way")
    local crossed = false
    for i = 0, #finder.pathNodeList - 1 do
        local cell = finder.pathNodeList[i]
        crossed = crossed or (cell.x == 5 and cell.y == 18)
    end
    t.equal(crossed, true, "through the gap")
    t.near(manager:GetNodePos(18, 5), {x = 18, y = 1.8, z = 5}, 1e-5)
end)

t.case("the map's own search crosses what its level allows", function()
    local map = Engine.SceneObject("data"):AddComponent(CS.RTSMapData)
    map:InitAStart(battleMap(20, 10, barrier(3)))
    local low = map:GetPathVectors(2, 0, 2, 9, 1, 0)
    local high = map:GetPathVectors(2, 0, 2, 9, 3, 0)
    t.equal(high.count, 9, "a level of 3 goes over the wall")
    t.equal(low.count > high.count, true, "a level of 1 goes round it")
    t.near(low:Get(low.count - 1), {x = 2, y = 0.2, z = 9}, 1e-5)
    local first = low:Dequeue()
    t.equal(low.count, map:GetPathVectors(2, 0, 2, 9, 1, 0).count - 1)
    t.equal(first.z >= 0, true)
    t.raises("no point", function() CS.AStartPath():Dequeue() end)
    t.equal(map:GetNode(18, 5).parent ~= nil, true)
    t.equal(CS.AStartArea(1, 3, 2, 4):InRange(3, 4), true)
end)

t.run()
