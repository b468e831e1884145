-- options: --headless --screen 64x64
local t = require "testing"
local Water = CS.NativeFFTWater

t.case("a simulation answers queries that ignore y, swaps its maps for a new size, and is released once", function()
    local water = Water(64, 32, 1, {x = 22, y = 20}, 10086, true, false)
    local other = Water(64, 32, 1, {x = 22, y = 20}, 10086, true, true)
    t.equal({water.HeightDispMap, water.GradientJacobianMap}, {nil, nil})
    t.equal(other.HeightDispMap ~= nil and other.GradientJacobianMap ~= nil, true)

    water:Compute(2.5, -1)
    other:Compute(2.5, -1)
    water:UpdateMaps()
    local offset = water:GetSurfaceOffset(CS.Engine.Vector3(3, 99, 4))
    t.equal(offset, water:GetSurfaceOffsetXY(3, 4))
    t.equal(water:GetSurfaceOffsetY(3, 4), offset.y)
    t.equal(other:GetSurfaceOffsetY(3, 4), offset.y)

    local map = water.HeightNormalMap
    water:UpdateParams(64, 32, 2, {x = 22, y = 20}, 10086)
    t.equal(water.HeightNormalMap, map)
    t.near(water:GetSurfaceOffsetY(3, 4), 2 * offset.y, 1e-4)
    water:UpdateParams(64, 16, 2, {x = 22, y = 20}, 10086)
    t.equal(water.HeightNormalMap.width, 16)
    t.raises("grid size", function() water:UpdateParams(64, -8, 1, {x = 1, y = 1}, 1) end)
    t.equal(water.HeightNormalMap.width, 16)

    water:UpdateMaps()
    water:OnRelease()
    water:OnRelease()
    for _, map in ipairs {"HeightNormalMap", "HeightDispMap", "GradientJacobianMap"} do
        t.raises("released", function() return water[map] end)
    end
    t.raises("released", function() water:GetSurfaceOffsetY(3, 4) end)
    t.raises("released", function() water:Compute(1, -1) end)
    t.frames(2)
    other:OnRelease()
end)

t.run()
