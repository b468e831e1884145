local t = require "testing"
local Map = CS.EditableMap
local Creator = CS.Morvane.ExploreMapCreator

local function newMap(width, height)
    local map = Map.MapRoot()
    map:ReadFrom(CS.Engine.JObject.Parse(([[{"version": 1, "name": "isle", "width": %d, "height": %d,
        "gridWidth": 1, "gridHeight": 1}]]):format(width, height)))
    return map
end

--- A surface with the given cells marked.
local function surface(map, cells)
    local item = Map.MapSurfaceItem(map)
    for _, cell in ipairs(cells) do item:SetTag(cell[1], cell[2], true) end
    return item
end

t.case("cells and cut edges are bits of the surface's bytes", function()
    t.equal({#Map.MapSurfaceItem(newMap(1, 1)).tag, #Map.MapSurfaceItem(newMap(1, 1)).slicingTags}, {1, 1})
    local map = newMap(4, 3)
    local item = Map.MapSurfaceItem(map)
    t.equal({#item.tag, #item.slicingTags}, {2, 6})
    item:SetTag(2, 1, true)
    t.equal(item.tag:byte(1), 64, "cell (2, 1) is bit 6 of byte 0")
    item:SetSlicingTagFull(2, 1, 5)
    item:SetSlicingTag(3, 1, 1, true)
    t.equal(item.slicingTags:byte(4), 5 | 2 << 4)
    t.equal({item:GetRightSlicingTag(2, 1), item:GetTopSlicingTag(2, 1), item:GetLeftSlicingTag(2, 1)}, {true, false, true})
    t.equal({item:GetTag(9, 9), item:GetSlicingTagFull(-1, 0)}, {false, 0})
end)

t.case("corners choose their tiles by the plain, sliced and road rules", function()
    local map = newMap(6, 6)
    local cases = {
        {{}, 0, 0}, {{{2, 1}}, 1, 0}, {{{2, 2}}, 1, 270}, {{{1, 2}}, 1, 180}, {{{1, 1}}, 1, 90},
        {{{1, 1}, {2, 1}}, 2, 0}, {{{2, 1}, {1, 2}}, 20, 0}, {{{1, 1}, {2, 2}}, 20, 90},
        {{{2, 1}, {2, 2}, {1, 2}}, 3, 0}, {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}, 4, 0},
    }
    for _, case in ipairs(cases) do
        local index, dir = surface(map, case[1]):GetNoSlicingDisplayIndex(1, 1)
        t.equal({index, dir}, {case[2], case[3]}, #case[1] .. " marked")
    end
    local sliced = surface(map, {{2, 1}})
    sliced:SetSlicingTag(2, 1, 2, true)
    t.equal({sliced:GetSlicingDisplayIndex(1, 1)}, {4, 0}, "left of b only")
    sliced:SetSlicingTag(2, 1, 1, true)
    t.equal({sliced:GetSlicingDisplayIndex(1, 1)}, {2, 0})
    local diagonal = surface(map, {{2, 1}, {1, 2}})
    diagonal:SetSlicingTag(2, 1, 1, true)
    diagonal:SetSlicingTag(1, 2, 3, true)
    t.equal({diagonal:GetSlicingDisplayIndex(1, 1)}, {20 + 2 + 8, 0})
    t.equal({surface(map, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}):GetSingleRoadDisplayIndex(1, 1)}, {0, 0})
    local road = surface(map, {{1, 1}, {2, 1}, {1, 0}, {0, 1}})
    t.equal({road:GetSingleRoadDisplayIndex(1, 1)}, {5, 0}, "a road that goes on at both outer cells")
    t.equal({surface(map, {{1, 1}, {2, 1}}):GetSingleRoadDisplayIndex(1, 1)}, {2, 0})
    t.equal({surface(map, {{2, 1}, {2, 2}, {1, 2}, {3, 2}}):GetSingleRoadDisplayIndex(1, 1)}, {4, 0})
end)

t.case("a surface shows pooled tiles of its tile set, and a diagonal is two halves", function()
    Creator.InitSurfaces(nil)
    local map = newMap(3, 3)
    local item = surface(map, {{0, 0}, {1, 1}})
    item.source = "grass"
    local shown = t.log(function() item:CreateDisplayObjects() end)
    t.contains(shown, "grass/Block_01.prefab")
    t.equal(item.displayObjectCount, 4)
    local diagonal = item:GetDisplayObject(Map.Node2(0, 0))
    t.equal({diagonal.name, diagonal.transform.childCount}, {"20", 2})
    t.equal({diagonal.transform:GetChild(0).name, diagonal.transform:GetChild(1).name}, {"1", "1"})
    t.near(diagonal.transform:GetChild(1).localEulerAngles, {x = 0, y = 180, z = 0}, 1e-3)
    t.near(diagonal.transform.localPosition, {x = 0.5, y = 0, z = 0.5})
    local single = item:GetDisplayObject(Map.Node2(1, 1))
    item:RecycleAllDisplayObject()
    t.equal({item.displayObjectCount, single.activeSelf}, {0, false})
    item:UpdateDisplay(Map.Node2(1, 1))
    t.equal(item:GetDisplayObject(Map.Node2(1, 1)), single, "a pooled tile is used again")
    local stray = CS.Engine.SceneObject("not a number")
    Creator.RecycleSurfaceTileObject("grass", stray)
    t.equal(stray.activeSelf, true)
    -- A tile set named out of the tile sets loads nothing.
    local logged = t.log(function() t.equal(Creator.GetSurfaceTileSource("../../x", 1).name, "../../x_1") end)
    t.equal(logged, "")
    Creator.ResetSurfaces()
end)

t.case("flat meshes of areas and of enemy ranges", function()
    local area = Map.MapConst.TwoDim("\1\1\2\0\0\0", 2, 3)
    local mesh = Creator.CreateMapAreaMesh(area, CS.Engine.Vector2(1, 1), {[1] = 1, [2] = 2}, true, CS.Engine.Vector2(0, 0))
    t.equal(mesh.vertexCount, 8, "the first column in two runs, the second all zero")
    local range = Creator.FillEnemyRangeMesh(nil, {Map.Node2(0, 0), Map.Node2(1, 0)}, 0.5, CS.Engine.Vector2(2, 2))
    t.equal(range.vertexCount, 8)
    t.near(range.vertices[3], {x = 1, y = 0.5, z = 1})
end)

t.run()
