-- options: --headless --screen 32x32
local t = require "testing"
local Engine = CS.Engine
local SceneObject, Camera, Primitives, RenderSettings = Engine.SceneObject, Engine.Camera, Engine.Primitives,
    Engine.RenderSettings
local ScreenCapture, Mathf = Engine.ScreenCapture, Engine.Mathf

local keep, clear = t.keeper()

--- A camera at the origin looking along z at a white quad `distance` metres away that fills the screen.
local function scene(distance, shader)
    local eye = keep(SceneObject("eye"))
    local camera = eye:AddComponent(Camera)
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = {r = 0, g = 0, b = 0, a = 1}
    camera.farClipPlane = 1000
    local quad = keep(Primitives.Create(Engine.PrimitiveType.Quad))
    quad.transform.position = {x = 0, y = 0, z = distance}
    quad.transform.localScale = {x = distance * 4, y = distance * 4, z = 1}
    local material = quad:GetComponent(Engine.MeshRenderer).material
    material.shader = Engine.Shader.Find(shader)
    material.color = {r = 1, g = 1, b = 1, a = 1}
    return material
end

t.case("fog mixes its colour in by the distance, in each mode, in lit and unlit shaders", function()
    local saved = {RenderSettings.fog, RenderSettings.fogMode, RenderSettings.fogColor, RenderSettings.ambientLight}
    RenderSettings.fogColor = {r = 1, g = 0, b = 0, a = 1}
    RenderSettings.ambientLight = {r = 1, g = 1, b = 1, a = 1}
    RenderSettings.fogStartDistance = 2
    RenderSettings.fogEndDistance = 12
    RenderSettings.fogDensity = 0.1
    -- The centre of the screen lies 5 m away along the view.
    local cases = {
        {false, Engine.FogMode.Linear, 1},
        {true, Engine.FogMode.Linear, (12 - 5) / (12 - 2)},
        {true, Engine.FogMode.Exponential, math.exp(-0.5)},
        {true, Engine.FogMode.ExponentialSquared, math.exp(-0.25)},
    }
    for _, shader in ipairs({"Morvane/Unlit", "Morvane/Lit"}) do
        scene(5, shader)
        for _, case in ipairs(cases) do
            RenderSettings.fog, RenderSettings.fogMode = case[1], case[2]
            t.frames(1)
            local left = Mathf.LinearToGammaSpace(case[3])
            t.near(ScreenCapture.GetPixel(16, 16), {r = 1, g = left, b = left, a = 1}, 0.02,
                   shader .. " with fog " .. tostring(case[1]) .. " in mode " .. case[2])
        end
        clear()
    end
    RenderSettings.fog, RenderSettings.fogMode = saved[1], saved[2]
    RenderSettings.fogColor, RenderSettings.ambientLight = saved[3], saved[4]
end)

t.case("the baked lighting of a scene is kept as it is given", function()
    local colour, direction = keep(Engine.Texture2D(4, 4)), keep(Engine.Texture2D(4, 4))
    Engine.LightmapSettings.lightmaps = {{lightmapColor = colour, lightmapDir = direction}, {}}
    Engine.LightmapSettings.lightmapsMode = Engine.LightmapsMode.NonDirectional
    local maps = Engine.LightmapSettings.lightmaps
    t.equal({#maps, maps[0].lightmapColor, maps[0].lightmapDir, maps[0].shadowMask, maps[1].lightmapColor},
            {2, colour, direction, nil, nil})
    maps[0] = {}
    t.equal(Engine.LightmapSettings.lightmaps[0].lightmapColor, colour, "a copy each way")
    Engine.LightmapSettings.lightmaps = {}

    local renderer = keep(Primitives.Create(Engine.PrimitiveType.Cube)):GetComponent(Engine.MeshRenderer)
    t.equal({renderer.lightmapIndex, renderer.lightmapScaleOffset, renderer.realtimeLightmapIndex,
             renderer.isPartOfStaticBatch}, {-1, Engine.Vector4(1, 1, 0, 0), -1, false})
    local light = keep(SceneObject("lamp")):AddComponent(Engine.Light)
    t.equal({light.lightmapBakeType, light.bakingOutput.lightmapBakeType, light.bakingOutput.occlusionMaskChannel,
             light.bakingOutput.isBaked}, {Engine.LightmapBakeType.Realtime, 4, -1, false})
    light.bakingOutput = {lightmapBakeType = Engine.LightmapBakeType.Baked, isBaked = true, occlusionMaskChannel = 2}
    t.equal({light.bakingOutput.lightmapBakeType, light.bakingOutput.isBaked, light.bakingOutput.occlusionMaskChannel},
            {2, true, 2})
    RenderSettings.ambientSkyColor = {r = 0.5, g = 0.25, b = 0, a = 1}
    t.equal(RenderSettings.ambientLight, Engine.Color(0.5, 0.25, 0, 1), "the sky colour is the ambient light")
    clear()
end)

t.run()
