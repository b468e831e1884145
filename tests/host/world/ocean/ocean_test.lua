local t = require "testing"
local Engine = CS.Engine
local Ocean = CS.NativeOcean

--- A material of a shader that draws nothing of interest; the tests read its properties only.
local plainShader = Engine.Shader.FromSource(table.concat({
    "#shader Test/Plain", "#pass", "#vertex", "void main() { gl_Position = vec4(0.0); }",
    "#fragment", "out lowp vec4 color;", "void main() { color = vec4(1.0); }"}, "\n"))
local function plainMaterial()
    return Engine.Material(plainShader)
end

--- A baked sea whose frame k stands k / 100 m high everywhere.
local function bakedData(count)
    local data = CS.OceanData()
    data.baked = true
    local frames = {}
    for k = 0, count - 1 do
        local frame = Engine.Texture2D(4, 4)
        for x = 0, 3 do
            for y = 0, 3 do frame:SetPixel(x, y, Engine.Color(0, k / 100, 0, 1)) end
        end
        frame:Apply()
        frames[#frames + 1] = frame
    end
    data.frames = frames
    data.minHeight = -1
    data.maxHeight = 3
    return data
end

local function newOcean(name, data)
    local object = Engine.SceneObject(name)
    local ocean = object:AddComponent(Ocean)
    ocean.oceanData = data
    ocean.material = plainMaterial()
    ocean.simpleMaterial = plainMaterial()
    ocean.defaultFoamRampMap = Engine.Texture2D(1, 1)
    return ocean
end

t.case("the instance is the ocean enabled last, and none once the last one is destroyed", function()
    local a, b = newOcean("A"), newOcean("B")
    t.equal(Ocean.Instance, b)
    b.enabled = false
    t.equal(Ocean.Instance, a)
    a.enabled = false
    t.equal(Ocean.Instance, a)
    t.equal(a:GetSurfaceYOffset(3, 4), 0)
    Engine.Object.Destroy(a.gameObject)
    Engine.Object.Destroy(b.gameObject)
    t.frames(1)
    t.equal(Ocean.Instance, nil)
end)

t.case("a baked sea plays its frames with the environment clock and splits its mesh around its centre", function()
    local engine = CS.NativeEnvTime.GenerateEnvEngine(false)
    local ocean = newOcean("sea", bakedData(60))
    local battle = Engine.SceneObject("battle")
    battle.transform.position = Engine.Vector3(30, 12, -8)
    ocean.battleTrans = battle.transform
    t.frames(2)
    local k = math.floor(CS.NativeEnvTime.time * 30) % 60
    t.near(ocean:GetSurfaceYOffset(-10, 64), k / 100, 0.003)
    local placed = Engine.SceneObject("placed")
    CS.TransformUtil.SetPositionXZOnOcean(placed.transform, -10, 64, 99)
    t.near(placed.transform.position, {x = -10, y = ocean:GetSurfaceYOffset(-10, 64), z = 64}, 0)
    Engine.Object.Destroy(placed)
    t.near(ocean:GetPosOnPos(Engine.Vector3(5, 9, 6)), {x = 5, y = k / 100, z = 6}, 0.003)
    t.equal(ocean:GetSurfaceOffset(Engine.Vector3(5, 9, 6)).x, 0)
    t.equal(ocean.transform.position, Engine.Vector3(30, 0, -8))
    t.near(ocean:GetNormalizedHeight(1), 0.5)

    local leaves = {}
    for _, patch in ipairs(t.table(ocean.gameObject:GetComponentsInChildren(CS.OceanPatch))) do
        if not patch.children then leaves[patch.lod] = (leaves[patch.lod] or 0) + 1 end
    end
    t.equal(leaves, {[0] = 16, 12, 12, 12, 12})
    local finest = nil
    for _, patch in ipairs(t.table(ocean.gameObject:GetComponentsInChildren(CS.OceanPatch))) do
        if patch.lod == 0 then finest = patch end
    end
    local mesh = finest.gameObject:GetComponent(Engine.MeshFilter).sharedMesh
    t.equal({mesh.vertexCount, #mesh.triangles}, {33 * 33, 2048 * 3})
    Engine.Object.Destroy(engine.gameObject)
end)

t.case("sizes out of range are refused before the sea is built, and an empty height range gives 0", function()
    for _, field in ipairs {{"gridSize", -1, "gridSize"}, {"gridSize", 100000, "gridSize"},
                            {"lodLevels", -2, "number of levels"}, {"size", 0 / 0, "size"}} do
        local data = bakedData(1)
        data[field[1]] = field[2]
        local ocean = newOcean("bad", data)
        t.contains(t.log(function() t.frames(1) end), field[3])
        t.equal(ocean.gameObject:GetComponentInChildren(CS.OceanPatch), nil, field[1])
        Engine.Object.Destroy(ocean.gameObject)
    end
    local flat = bakedData(1)
    flat.minHeight, flat.maxHeight = 2, 2
    local ocean = newOcean("flat", flat)
    t.equal(ocean:GetNormalizedHeight(5), 0)
    t.frames(1)
    t.equal(Engine.Shader.GetGlobalFloat("_InvWaterHeightRange"), 0)
    Engine.Object.Destroy(ocean.gameObject)
end)

t.case("a patch tree over the budget is refused before any of it is built", function()
    local patch = CS.OceanPatch.createInstance({x = 0, y = 0, z = 0}, nil)
    local data = patch.data
    data.lodFunc = function() return 1e9 end
    data.size, data.gridSize, data.totalLodLevels = 1000, 1, 16
    patch.data = data
    patch.lod = 16
    t.raises("at most 4096 patches", function() patch:BuildLodMeshes({x = 0, y = 0, z = 0}) end)
    t.equal(#t.table(patch.gameObject:GetComponentsInChildren(CS.OceanPatch)), 1)
    Engine.Object.Destroy(patch.gameObject)
end)

t.run()
