-- options: --headless --screen 160x120
local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

-- A flat 40 m snapshot whose left half grows dense grass and whose right half none, restored by a root and drawn by
-- a detail instancer.
local function grassland()
    local data = Engine.TerrainData()
    data.name = "Meadow"
    data.size = V(40, 4, 40)
    data.heightmapResolution = 17
    local heights, layer = {}, {}
    for z = 1, 17 do
        heights[z] = {}
        for x = 1, 17 do heights[z][x] = 0 end
    end
    for z = 1, 16 do
        layer[z] = {}
        for x = 1, 16 do layer[z][x] = x <= 8 and 12 or 0 end
    end
    data.heights, data.detailResolution, data.detailLayers = heights, 16, {layer}
    local blade = Engine.Texture2D(4, 4)
    for x = 0, 3 do
        for y = 0, 3 do blade:SetPixel(x, y, Engine.Color(1, 1, 1, 1)) end
    end
    blade:Apply()
    local prototype = Engine.DetailPrototype()
    prototype.prototypeTexture = blade
    prototype.healthyColor, prototype.dryColor = Engine.Color(0.1, 0.9, 0.1, 1), Engine.Color(0.2, 0.8, 0.1, 1)
    data.detailPrototypes = {prototype}
    local terrain = Engine.SceneObject("authoring"):AddComponent(Engine.Terrain)
    terrain.terrainData, terrain.detailObjectDistance = data, 60
    local capture = CS.DynamicTerrainData()
    local _, bytes = capture:FillData(terrain, data, nil)

    local object = Engine.SceneObject("meadow")
    object:SetActive(false)
    local root = object:AddComponent(CS.DynamicTerrainRoot)
    root.terrainData.data = Engine.TextAsset(bytes)
    root.terrainData.detailPrototypeDatas = capture.detailPrototypeDatas
    local grass = object:AddComponent(CS.DynamicDetailInstancer)
    object:SetActive(true)
    grass:SetupManagerWithTerrainRoot(root, "")
    return grass
end

t.case("the detail instancer draws the snapshot's grass where its densities ask for it", function()
    local eye = Engine.SceneObject("eye")
    -- Upright tufts show from the side: the camera looks along z and down.
    eye.transform.position = V(20, 14, -6)
    eye.transform.eulerAngles = V(40, 0, 0)
    local camera = eye:AddComponent(Engine.Camera)
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = Engine.Color(0, 0, 0, 1)
    camera.fieldOfView = 70
    local sun = Engine.SceneObject("sun")
    sun.transform.eulerAngles = V(50, 30, 0)
    local light = sun:AddComponent(Engine.Light)
    light.type = Engine.LightType.Directional
    local grass = grassland()
    t.equal(grass.prototypeList.Count, 1)
    grass:InitializeRuntimeDataAndBuffers(true)
    t.equal(grass.spData.cellsPerSide, 1, "half the distance is wider than the snapshot")
    t.frames(3)
    t.equal(grass.initalizingInstances, false)
    t.equal(grass.runtimeDataList[0].instanceCount, 8 * 16 * 12)
    -- The left half of the terrain lies to the left of the screen's middle.
    local function green(x0, x1)
        local count = 0
        for x = x0, x1, 4 do
            for y = 20, 100, 4 do
                local pixel = Engine.ScreenCapture.GetPixel(x, y)
                if pixel.g > 0.1 and pixel.g > 2 * pixel.r then count = count + 1 end
            end
        end
        return count
    end
    local left, right = green(24, 72), green(88, 136)
    t.equal(left > 40, true, "grass on the left: " .. left)
    t.equal(right, 0, "none on the right")
    Engine.Object.Destroy(eye)
    Engine.Object.Destroy(sun)
    Engine.Object.Destroy(grass.gameObject)
end)

t.run()
