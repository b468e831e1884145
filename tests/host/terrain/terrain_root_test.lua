local t = require "testing"
local Engine = CS.Engine

-- A 32 x 32 m terrain of 9 heights a side rising along x from 0 to 10 m, and 4 x 4 density cells for three
-- prototypes: two instances a cell but none in the first for the first, none at all for the second.
local function authored()
    local data = Engine.TerrainData()
    data.name = "Meadow"
    data.size = {x = 32, y = 10, z = 32}
    data.heightmapResolution = 9
    local heights = {}
    for z = 1, 9 do
        heights[z] = {}
        for x = 1, 9 do heights[z][x] = (x - 1) / 8 end
    end
    data.heights = heights
    data.detailResolution = 4
    local function layer(count)
        local grid = {}
        for z = 1, 4 do
            grid[z] = {}
            for x = 1, 4 do grid[z][x] = count end
        end
        return grid
    end
    local first = layer(2)
    first[1][1] = 0
    data.detailLayers = {first, layer(0), layer(1)}
    local blades = Engine.Texture2D(4, 4)
    blades.name = "blades"
    local prototypes = {}
    for i = 1, 3 do
        prototypes[i] = Engine.DetailPrototype()
        prototypes[i].prototypeTexture = blades
    end
    prototypes[1].minHeight, prototypes[1].maxHeight = 0.5, 0.5
    data.detailPrototypes = prototypes
    local terrain = Engine.SceneObject("authoring"):AddComponent(Engine.Terrain)
    terrain.terrainData = data
    return terrain, data
end

-- A root whose snapshot is read when its object first comes alive.
local function restored(bytes, records, materials)
    local object = Engine.SceneObject("terrain")
    object:SetActive(false)
    local root = object:AddComponent(CS.DynamicTerrainRoot)
    root.terrainData.data = Engine.TextAsset(bytes)
    root.terrainData.detailPrototypeDatas = records
    root.terrainData.detailPrototypeMaterails = materials
    object:SetActive(true)
    return root
end

t.case("a terrain snapshot restores heights, detail layers and billboard grass", function()
    local terrain, data = authored()
    local snapshot = CS.DynamicTerrainData()
    local material = Engine.Material(Engine.Shader.Find("Morvane/Unlit"))
    local changed, bytes = snapshot:FillData(terrain, data, {material, material})
    t.equal(changed, true)
    local root = restored(bytes, snapshot.detailPrototypeDatas, snapshot.detailPrototypeMaterails)
    local restoredData = root.terrainData
    t.equal(restoredData.isResumed, true)
    t.equal({restoredData.name, restoredData.heightmapResolution, restoredData.detailResolution}, {"Meadow", 9, 4})
    t.near(restoredData:SampleHeight({x = 16, y = 0, z = 3}), 5, 1e-3)
    t.equal(restoredData:GetDetailLayer(0):Get(0, 0), 0)
    t.equal(restoredData:GetDetailLayer(0):Get(3, 2), 2)
    t.equal(restoredData.detailPrototypes.Count, 3)

    -- Three prototypes and two materials make two layers; the second has no grass and no mesh.
    root:CreateBillboardGrasses(true, 0, 0, 2)
    t.equal(root.grassesMeshs.Count, 1)
    local mesh = root.grassesMeshs[0]
    t.equal(mesh.vertexCount, 30 * 8)
    local grasses = root.grassesRoot
    t.equal({grasses.name, grasses.childCount}, {"Grasses", 2})
    local firstLayer = grasses:GetChild(0)
    t.equal({firstLayer.childCount, firstLayer:GetChild(0).name}, {1, "blades"})
    t.equal(grasses:GetChild(1).childCount, 0)
    -- Every tuft on the terrain stands on the ground, which rises 10 m over the 32 m along x: the middle of its
    -- first quad's foot is where it was placed. Those of the edge cells may lie half a cell beyond.
    local vertices, inside = mesh.vertices, 0
    for i = 0, mesh.vertexCount - 1, 8 do
        local foot = (vertices[i] + vertices[i + 3]) / 2
        t.equal(foot.x > -6 and foot.x < 38 and foot.z > -6 and foot.z < 38, true, "tuft " .. i // 8)
        if foot.x >= 0 and foot.x <= 32 and foot.z >= 0 and foot.z <= 32 then
            t.near(foot.y, foot.x / 32 * 10, 0.01, "tuft " .. i // 8)
            inside = inside + 1
        end
    end
    t.equal(inside > 10, true)
    local colour = mesh.colors[0]
    t.equal(colour.g > colour.b, true, "between dry and healthy")

    root:ReleaseBillboardGrasses(true)
    t.equal(root.grassesMeshs, nil)
    t.frames(1)
    t.equal(mesh.alive, false)
end)

t.case("one density cell spans the terrain and a prototype without a texture grows grass", function()
    local terrain, data = authored()
    data.detailResolution = 1
    data.detailLayers = {{{3}}}
    local prototype = Engine.DetailPrototype()
    data.detailPrototypes = {prototype}
    local snapshot = CS.DynamicTerrainData()
    local _, bytes = snapshot:FillData(terrain, data, {Engine.Material(Engine.Shader.Find("Morvane/Unlit"))})
    local root = restored(bytes, snapshot.detailPrototypeDatas, snapshot.detailPrototypeMaterails)
    root:CreateBillboardGrasses(false, 30, 45, 3)
    local combined = root.grassesRoot:GetChild(0):GetChild(0)
    t.equal(combined.name, "Grass")
    local mesh = root.grassesMeshs[0]
    t.equal(mesh.vertexCount, 3 * 12)
    local vertices = mesh.vertices
    for i = 0, #vertices - 1 do
        t.equal(vertices[i].x > -40 and vertices[i].x < 40, true, "finite and near the terrain")
    end
    t.raises("1 to 16 sides", function() root:CreateBillboardGrasses(false, 0, 0, 0) end)
end)

t.case("the render groups switch off and on and restore the scene's lighting", function()
    local lamp = Engine.SceneObject("baked lamp"):AddComponent(Engine.Light)
    local live = Engine.SceneObject("live lamp"):AddComponent(Engine.Light)
    local cube = Engine.SceneObject("cube"):AddComponent(Engine.MeshRenderer)
    local object = Engine.SceneObject("lighting")
    object:SetActive(false)
    local root = object:AddComponent(CS.DynamicTerrainRoot)
    root.lightTexArray = {Engine.Texture2D(2, 2)}
    root.rendererInfos = {{renderer = cube, lightmapIndex = 0, lightmapScaleOffset = {x = 0.5, y = 0.5, z = 0, w = 0.5}}}
    root.lightInfos = {{light = lamp, lightmapBakeType = 2, isBaked = true}, {light = live, lightmapBakeType = 1}}
    root.fogInfo = {fog = true, fogColor = {r = 1, g = 0, b = 0, a = 1}, fogMode = 1, fogStartDistance = 5,
                    fogEndDistance = 50, fogDensity = 0.5}
    object:SetActive(true)
    t.equal(Engine.RenderSettings.fog, false, "restored when it starts")
    t.frames(1)
    t.equal(Engine.RenderSettings.fog, true)
    t.equal(Engine.RenderSettings.fogEndDistance, 50)
    t.equal(cube.lightmapIndex, 0)
    t.equal(cube.lightmapScaleOffset.w, 0.5)
    t.equal(#Engine.LightmapSettings.lightmaps, 1)
    t.equal({lamp.gameObject.activeSelf, live.gameObject.activeSelf}, {false, true})
    t.equal(lamp.bakingOutput.isBaked, true)

    root:SetTotalFogEnabled(false)
    t.equal(Engine.RenderSettings.fog, false)
    Engine.RenderSettings.fog = true
    root:SetTotalFogEnabled(false)
    t.equal(Engine.RenderSettings.fog, true, "a second switch-off does nothing")
    Engine.RenderSettings.fog = false
    object:SetActive(false)
    root:SetTotalFogEnabled(true)
    t.equal(Engine.RenderSettings.fog, false, "a disabled root only stores the switch")
    object:SetActive(true)
    t.equal(Engine.RenderSettings.fog, true, "the next enable restores the fog")

    root:SetTotalLightEnabled(false)
    t.equal({cube.lightmapIndex, live.gameObject.activeSelf}, {-1, false})
    root:SetTotalLightEnabled(true)
    t.equal({cube.lightmapIndex, live.gameObject.activeSelf, lamp.gameObject.activeSelf}, {0, true, false})
    root:SetTotalEnvEnabled(false)
    t.equal(Engine.RenderSettings.sun, nil)
end)

t.run()
