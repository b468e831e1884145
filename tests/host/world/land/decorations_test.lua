local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

package.path = debug.getinfo(1, "S").source:match("^@(.*/)") .. "?.lua;" .. package.path
local tile = require("tiles").tile

t.case("the decoration ring follows the battle in whole cells, turns each cell by its place, and grounds its items",
    function()
        local object = Engine.SceneObject("land")
        object:SetActive(false)
        local land = object:AddComponent(CS.NativeLand)
        land.landPrefab, land.landPrefabSimple = tile("detailed"), tile("simple")
        land.roundTrans = Engine.SceneObject("round").transform
        local battle = Engine.SceneObject("battle")
        land.battleTrans = battle.transform
        local group = Engine.SceneObject("group")
        local tree = Engine.SceneObject("tree")
        tree.transform:SetParent(group.transform, false)
        tree.transform.localPosition = V(30, 7, 4)
        local ring = object:AddComponent(CS.LandItemMap)
        ring.transRoot = group.transform
        object:SetActive(true)
        t.frames(1)
        local cells = ring.TransMap
        t.equal({cells:GetLength(0), cells:GetLength(1), cells:Get(0, 0)}, {3, 3, group.transform})
        -- Slot [i, j] holds the yaw of the absolute cell of its place, modulo 3: 30 degrees times the sum.
        t.near(cells:Get(1, 1).localEulerAngles.y, 60, 1e-3)
        t.near(cells:Get(2, 2).localEulerAngles.y, 120, 1e-3)
        t.near(cells:Get(0, 0).localEulerAngles.y, 0, 1e-3)
        local grounded = cells:Get(1, 1):GetChild(0).position
        t.equal(grounded.y, land:GetSurfaceYOffset(grounded.x, grounded.z))
        t.equal(grounded.y, 8)

        battle.transform.position = V(100, 0, 100)
        t.frames(1)
        cells = ring.TransMap
        t.equal(cells:Get(1, 1).localPosition, V(100, 0, 100))
        t.near(cells:Get(2, 2).localEulerAngles.y, 0, 1e-3)
        t.near(cells:Get(0, 0).localEulerAngles.y, 60, 1e-3)
        battle.transform.position = V(149, 0, 100)
        t.frames(1)
        t.equal(ring.TransMap:Get(1, 1).localPosition, V(100, 0, 100))
        battle.transform.position = V(150, 0, 100)
        t.frames(1)
        local centre = ring.TransMap:Get(1, 1)
        t.equal(centre.localPosition, V(200, 0, 100))
        t.near(centre.localEulerAngles.y, 60, 1e-3)
        local moved = centre:GetChild(0).position
        t.equal(moved.y, land:GetSurfaceYOffset(moved.x, moved.z))
        -- A jump of several cells wraps the copies one step, and still puts one on every slot.
        battle.transform.position = V(600, 0, 100)
        t.frames(1)
        local seen = {}
        for i = 0, 2 do
            for j = 0, 2 do
                local copy = ring.TransMap:Get(i, j)
                t.equal(copy.localPosition, V(600 + 100 * (i - 1), 0, 100 + 100 * (j - 1)))
                seen[copy] = true
            end
        end
        local distinct = 0
        for _ in pairs(seen) do distinct = distinct + 1 end
        t.equal(distinct, 9)

        land:SetItemActive(false)
        t.equal(group.activeSelf, false)
        Engine.Object.Destroy(object)
    end)

t.run()
