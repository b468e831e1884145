local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

local plainShader = Engine.Shader.FromSource(table.concat({
    "#shader Test/Plain", "#pass", "#vertex", "void main() { gl_Position = vec4(0.0); }",
    "#fragment", "out lowp vec4 color;", "void main() { color = vec4(1.0); }"}, "\n"))

--- A tile whose height map is 8 m high where its local x is above 0, and flat elsewhere.
local function tile(name)
    local object = Engine.SceneObject(name)
    local map = Engine.Texture2D(100, 100)
    for x = 0, 99 do
        for y = 0, 99 do map:SetPixel(x, y, Engine.Color(x < 50 and 1 or 0, 0, 0, 1)) end
    end
    map:Apply()
    local material = Engine.Material(plainShader)
    material:SetTexture("_HeightMap", map)
    material:SetFloat("_HeightRange", 8)
    object:AddComponent(Engine.MeshRenderer).sharedMaterial = material
    object:AddComponent(CS.Land)
    return object
end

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
