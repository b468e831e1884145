local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

package.path = debug.getinfo(1, "S").source:match("^@(.*/)") .. "?.lua;" .. package.path
local tiles = require "tiles"
local tile, plainMaterial = tiles.tile, tiles.material

local function newLand()
    local object = Engine.SceneObject("land")
    object:SetActive(false)
    local land = object:AddComponent(CS.NativeLand)
    local detailed, material = tile("detailed")
    land.landPrefab = detailed
    land.landPrefabSimple = tile("simple")
    land.roundTrans = Engine.SceneObject("round").transform
    object:SetActive(true)
    return land, material
end

t.case("the block centre snaps to 100 m, halves to even", function()
    local land = newLand()
    for _, row in ipairs {{149.9, 100}, {150, 200}, {250, 200}, {-50, 0}, {-150, -200}} do
        t.equal(land:GetLandCenterPosition(V(row[1], 7, row[1])), V(row[2], 0, row[2]), tostring(row[1]))
    end
    Engine.Object.Destroy(land.gameObject)
end)

t.case("heights repeat every 100 m and stay put while the block re-centres under the battle", function()
    local land, material = newLand()
    t.equal(CS.NativeLand.Instance, land)
    t.equal(land:GetSurfaceYOffset(10, 3), 8)
    t.equal(land:GetSurfaceYOffset(-10, 3), 0)
    t.equal(land:GetSurfaceYOffset(310, -420), 8)
    t.equal(land:GetLandPosOnXZ(10, 5), V(10, 8, 5))
    t.equal(land:GetSurfaceOffset({x = 10, y = 5}), V(0, 8, 0))
    local placed = Engine.SceneObject("placed")
    CS.TransformUtil.SetPositionXZOnLand(placed.transform, 10, 3, 99)
    t.equal(placed.transform.position, V(10, 8, 3))
    Engine.Object.Destroy(placed)
    t.frames(1)
    t.near(Engine.Shader.GetGlobalVector("_EnvLocation"), {x = -50, y = 50, z = -100, w = -100}, 0)
    t.equal(Engine.Shader.GetGlobalFloat("_EnvHeight"), 8)

    local battle = Engine.SceneObject("battle")
    battle.transform.position = V(150, 0, 0)
    land.battleTrans = battle.transform
    t.frames(1)
    t.near(Engine.Shader.GetGlobalVector("_CenterParam"), {x = 200, y = 100, z = 0, w = 8}, 0)
    t.equal(land.roundTrans.position, V(150, 0, 0))
    t.equal(land:GetSurfaceYOffset(10, 3), 8)
    t.equal(land:GetSurfaceYOffset(-10, 3), 0)

    local grass = land:GetRuntimeGrassMaterials()
    t.equal(#grass, 0)
    t.equal(land:GetRuntimeGrassMaterials(), grass)
    t.equal(material ~= nil and land.runtimeMaterial == material, true)
    Engine.Object.Destroy(land.gameObject)
end)

t.case("the land turns the grass-bending mask on around its centre while it lives", function()
    local bending = CS.GrassBendingRTPreFeature
    local land = newLand()
    t.equal(bending.enabled, true)
    t.equal(bending.centerGetter(), V(0, 0, 0))
    t.equal(bending.extendsGetter(), V(250, 0, 250))
    Engine.Object.Destroy(land.gameObject)
    t.frames(1)
    t.equal(bending.enabled, false)
    t.equal(bending.centerGetter, nil)
    t.equal(bending.extendsGetter, nil)
end)

t.case("a tile's height follows its material and its transform between queries", function()
    local object, material = tile("alone")
    local land = object:GetComponent(CS.Land)
    t.equal(land:GetHeightByXYZ(10, 0, 3), 8)
    material:SetFloat("_HeightRange", 4)
    t.equal(land:GetHeightByXYZ(10, 0, 3), 4)
    t.equal(land.heightRange, 4)
    object.transform.position = V(30, 5, 0)
    t.equal(land:GetHeightByXYZ(10, 0, 3), 0)
    t.equal(land:GetHeightByXYZ(40, 0, 3), 4)
    object.transform.position = V(0, 0, 0)
    object.transform.rotation = Engine.Quaternion.Euler(0, 180, 0)
    t.equal(land:GetHeightByXYZ(10, 0, 3), 0)
    t.equal(land:GetHeightByXYZ(-10, 0, 3), 4)
    object.transform.rotation = Engine.Quaternion.identity
    object.transform.localScale = V(-1, 1, 1)
    t.equal(land:GetHeightByXYZ(-10, 0, 3), 4)
    t.equal(land:GetHeightByXYZ(10, 0, 3), 0)
    Engine.Object.Destroy(object)
end)

t.run()
