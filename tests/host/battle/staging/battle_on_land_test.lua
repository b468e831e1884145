-- options: --headless --screen 480x270
local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3
package.path = debug.getinfo(1, "S").source:match("^@(.*/)") .. "?.lua;" .. package.path
local stage = require "stage"

--- A tile mesh of 50 x 50 quads over -50 to 50 m.
local function tileMesh()
    local vertices, uvs, triangles = {}, {}, {}
    local side = 51
    for row = 0, side - 1 do
        for column = 0, side - 1 do
            vertices[#vertices + 1] = V(column * 2 - 50, 0, row * 2 - 50)
            uvs[#uvs + 1] = Engine.Vector2(column / 10, row / 10)
        end
    end
    for row = 0, side - 2 do
        for column = 0, side - 2 do
            local first = row * side + column
            for _, index in ipairs {first, first + side, first + 1, first + 1, first + side, first + side + 1} do
                triangles[#triangles + 1] = index
            end
        end
    end
    local mesh = Engine.Mesh()
    mesh.vertices = vertices
    mesh.uv = uvs
    mesh.triangles = triangles
    return mesh
end

--- Rolling hills that repeat every tile.
local function hills()
    local map = Engine.Texture2D(64, 64)
    for x = 0, 63 do
        for y = 0, 63 do
            local h = 0.5 + 0.25 * math.sin(x / 64 * 2 * math.pi) + 0.25 * math.cos(y / 64 * 4 * math.pi)
            map:SetPixel(x, y, Engine.Color(h, 0, 0, 1))
        end
    end
    map:Apply()
    return map
end

local function tile(name, material, mesh)
    local object = stage.object(name)
    object:AddComponent(Engine.MeshFilter).sharedMesh = mesh
    object:AddComponent(Engine.MeshRenderer).sharedMaterial = material
    object:AddComponent(CS.Land)
    return object
end

local function blade()
    local texture = Engine.Texture2D(16, 32)
    for x = 0, 15 do
        for y = 0, 31 do
            local inside = math.abs(x - 7.5) < 6 * (1 - y / 32)
            texture:SetPixel(x, y, Engine.Color(0.5, 0.8, 0.3, inside and 1 or 0))
        end
    end
    texture:Apply()
    return texture
end

local function grassyLand(battle)
    local material = Engine.Material(stage.shader("Land"))
    material:SetTexture("_HeightMap", hills())
    material:SetFloat("_HeightRange", 6)
    local mesh = tileMesh()
    local object = stage.object("land")
    object:SetActive(false)
    local land = object:AddComponent(CS.NativeLand)
    local grass = object:AddComponent(CS.NativeLandDetailInstancer)
    grass:AddDetailInstancePrototype(blade(), 2)
    land.landPrefab = tile("detailed", material, mesh)
    land.landPrefabSimple = tile("simple", material, mesh)
    land.roundTrans = stage.object("round").transform
    land.battleTrans = battle.transform
    land.randomRatio = 60
    land.grassMaxCount = 6
    object:SetActive(true)
    grass:SetupManagerWithNativeLand()
    grass:InitializeRuntimeDataAndBuffers(true)
    return land, grass
end

local rig = stage.scene()
local battle = stage.object("battle")
local land, grass = grassyLand(battle)

--- The bytes that the grass holds: every cell's instance buffers, the merged draw buffers, and the cell lists'
--- references; with the counts of cells and active cells.
local function grassMemory()
    local bytes, cells = 0, grass.spData.cells
    local function add(buffer) if buffer then bytes = bytes + buffer.count * buffer.stride end end
    local batches = grass.runtimeDataList
    for c = 0, #cells - 1 do
        for index = 0, #batches - 1 do add(cells[c]:GetInstanceBuffer(index)) end
    end
    for index = 0, #batches - 1 do add(batches[index].instanceBuffer) end
    return {bytes = bytes, cells = #cells, active = #grass.spData.activeCells}
end

for _, rate in ipairs {20, 30, 144} do
    t.case("a battle on grassy land that moves with the battle, its camera path ticked " .. rate .. " times a second",
        function()
            battle.transform.position = V(0, 0, 0)
            t.frames(5)
            local centres, pixels = {}, {}
            local ground = function(x, z) return land:GetSurfaceYOffset(x, z) end
            local heard = stage.fight(rig, {land = true, ground = ground}, rate, 7, function(elapsed)
                battle.transform.position = V(0, 0, elapsed * 25)
                centres[Engine.Shader.GetGlobalVector("_CenterParam").z] = true
                if #pixels < 1 and elapsed >= 1.5 then
                    if rate == 30 then Engine.ScreenCapture.CaptureScreenshot("battle_on_land.png") end
                    pixels[1] = Engine.ScreenCapture.GetPixel(240, 40)
                end
            end)
            stage.check(heard, {land = true})
            t.equal({centres[0], centres[100], centres[200]}, {true, true, true})
            t.near(land:GetSurfaceYOffset(10, 20), land:GetSurfaceYOffset(110, 320), 1e-5)
            t.equal(pixels[1].g > pixels[1].b, true)
        end)
end

t.case("re-centring the land under a travelling battle makes nothing new", function()
    t.frames(3)
    local memory = grassMemory()
    collectgarbage()
    local before = Engine.Diagnostics.liveObjects
    print(string.format("grass memory before re-centring: %d bytes, %d cells, %d active", memory.bytes, memory.cells,
        memory.active))
    -- Each active cell's instances once in its own buffers and once in the merged buffer: nothing else.
    local perActive = 0
    local active = grass.spData.activeCells
    for c = 0, #active - 1 do
        for index = 0, #grass.runtimeDataList - 1 do perActive = perActive + active[c]:GetInstanceCount(index) * 64 end
    end
    t.equal(memory.active > 0 and perActive > 0, true)
    t.equal(memory.bytes, 2 * perActive)
    -- The camera travels with the battle, as a rig does, so the grass around it stays active.
    local camera = rig.camera.transform
    local start = camera.position
    for step = 1, 6 do
        battle.transform.position = V(0, 0, 400 + step * 100)
        camera.position = start + V(0, 0, step * 100)
        t.frames(2)
    end
    t.equal(Engine.Shader.GetGlobalVector("_CenterParam").z, 1000)
    collectgarbage()
    t.equal(Engine.Diagnostics.liveObjects <= before, true, Engine.Diagnostics.liveObjects .. " > " .. before)
    local after = grassMemory()
    print(string.format("grass memory after re-centring by 1000 m: %d bytes, %d cells, %d active", after.bytes,
        after.cells, after.active))
    t.equal(after, memory)
end)

t.run()
