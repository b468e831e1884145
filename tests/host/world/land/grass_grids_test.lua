local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

package.path = debug.getinfo(1, "S").source:match("^@(.*/)") .. "?.lua;" .. package.path
local tile = require("tiles").tile

--- A land with grass of two prototypes, whose pattern the caller sets before the land wakes.
local function grassyLand(configure)
    local object = Engine.SceneObject("land")
    object:SetActive(false)
    local land = object:AddComponent(CS.NativeLand)
    local instancer = object:AddComponent(CS.NativeLandDetailInstancer)
    instancer:AddDetailInstancePrototype(Engine.Texture2D(4, 4), 1)
    instancer:AddDetailInstancePrototype(Engine.Texture2D(4, 4), 3)
    land.landPrefab = tile("detailed")
    land.landPrefabSimple = tile("simple")
    land.roundTrans = Engine.SceneObject("round").transform
    configure(land)
    object:SetActive(true)
    return land, instancer
end

t.case("the height grid samples the tile at 1 m and repeats every 100 samples", function()
    local land = grassyLand(function() end)
    local heights = land:GetHeights()
    t.equal({heights:GetLength(0), heights:GetLength(1)}, {501, 501})
    -- Sample x reads column 100 - x: 8 m where that column lies below 50, the wrap deciding sample 0.
    t.equal({heights:Get(0, 10), heights:Get(0, 60), heights:Get(0, 0), heights:Get(37, 60)}, {0, 8, 8, 8})
    for _, at in ipairs {{3, 7}, {250, 61}, {99, 400}} do
        local z, x = at[1], at[2]
        t.equal(heights:Get(z, x), heights:Get(z + 100, x), "along z at " .. z .. ", " .. x)
        t.equal(heights:Get(z, x), heights:Get(z, x + 100), "along x at " .. z .. ", " .. x)
    end
    Engine.Object.Destroy(land.gameObject)
end)

t.case("a density pattern of one tile repeats over the grass area", function()
    for _, row in ipairs {{0, 0}, {100, 64}} do
        local land = grassyLand(function(land) land.randomRatio = row[1] end)
        t.equal(land.detailResolutionLoop, Engine.Vector2Int(40, 40))
        t.equal(land.detailsMapData.Count, 2)
        local grid = land.detailsMapData[1]
        t.equal({grid:Get(0, 0), grid:Get(17, 3), grid:Get(199, 199)}, {row[2], row[2], row[2]},
                "randomRatio " .. row[1])
        Engine.Object.Destroy(land.gameObject)
    end

    local land = grassyLand(function(land)
        land.grassMask = 0.6
        land.grassMaxCount = 64
    end)
    local grid = land.detailsMapData[0]
    for r = 0, 39 do
        for c = 0, 39 do
            local d = 40 * c + r
            local e = (math.max(0, math.sin(5 * d)) + 1) * 0.5
            t.equal(grid:Get(r + 40, c + 80), grid:Get(r, c))
            if e >= 0.6 then t.equal(grid:Get(r, c), math.floor(e * 64), "pattern " .. r .. ", " .. c) end
        end
    end
    Engine.Object.Destroy(land.gameObject)
end)

t.case("sizes that are negative, not finite or too large are refused and change nothing", function()
    local land = grassyLand(function() end)
    local heights, densities = land:GetHeights(), land.detailsMapData
    for _, bad in ipairs {{-1, -1}, {0 / 0, 0}, {1e12, 1000000000}} do
        land.nativeSize = V(bad[1], 1, 500)
        t.raises("must be from", function() land:InitHeightMapData() end)
        t.equal(land:GetHeights(), heights)
        land.nativeSize = V(500, 1, 500)
        land.detailResolution = bad[2]
        t.raises("must be from", function() land:InitDetailMapData() end)
        t.equal(land.detailsMapData, densities)
        land.detailResolution = 200
    end
    Engine.Object.Destroy(land.gameObject)
end)

t.case("the grass debug mover keeps its speed and its two offsets, which stay 0", function()
    local object = CS.Engine.SceneObject("mover")
    local mover = object:AddComponent(CS.MoveScript)
    t.equal({mover.speed, mover.offsetX, mover.offsetZ}, {10, 0, 0})
    CS.Engine.Object.Destroy(object)
end)

t.run()
