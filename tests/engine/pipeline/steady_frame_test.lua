-- options: --headless --screen 64x64
local t = require "testing"
local Engine = CS.Engine
local SceneObject, Camera, Diagnostics, GraphicsDevice = Engine.SceneObject, Engine.Camera, Engine.Diagnostics,
    Engine.GraphicsDevice
local RenderPipeline, CameraPipelineData = Engine.RenderPipeline, Engine.CameraPipelineData

local keep, clear = t.keeper()

local function camera(name, depth)
    local object = keep(SceneObject(name))
    object.transform.position = {x = 0, y = 1, z = -8}
    local eye = object:AddComponent(Camera)
    eye.depth = depth
    return eye
end

--- What the frames make and look up by name, once the scene has settled.
local function steadyFrames()
    t.frames(3)
    local created, lookups = GraphicsDevice.createdObjects, Diagnostics.nameLookups
    t.frames(10)
    return GraphicsDevice.createdObjects - created, Diagnostics.nameLookups - lookups
end

t.case("a steady frame makes no texture, framebuffer or program and looks nothing up by name", function()
    -- Every pass of the forward renderer runs: shadows from a directional and a spot light, the depth and opaque
    -- textures, the skybox, samples and their resolve, post-processing, and an overlay camera over the base.
    RenderPipeline.asset.msaaSampleCount = 4
    local base = camera("base", 0)
    base.clearFlags = Engine.CameraClearFlags.Skybox
    local settings = CameraPipelineData.GetPipelineData(base)
    settings.requiresDepthTexture = true
    settings.requiresColorTexture = true
    settings.renderPostProcessing = true
    local overlay = camera("overlay", 1)
    local overlaySettings = CameraPipelineData.GetPipelineData(overlay)
    overlaySettings.renderType = Engine.CameraRenderType.Overlay
    overlay.cullingMask = 1 << 8
    settings.cameraStack:Add(overlay)

    local sun = keep(SceneObject("sun")):AddComponent(Engine.Light)
    sun.type = Engine.LightType.Directional
    sun.shadows = Engine.LightShadows.Soft
    sun.transform.eulerAngles = {x = 50, y = 30, z = 0}
    local spot = keep(SceneObject("spot")):AddComponent(Engine.Light)
    spot.type = Engine.LightType.Spot
    spot.shadows = Engine.LightShadows.Hard
    spot.transform.position = {x = 0, y = 5, z = 0}
    spot.transform.eulerAngles = {x = 90, y = 0, z = 0}
    for i = 0, 9 do
        local cube = keep(Engine.Primitives.Create(Engine.PrimitiveType.Cube))
        cube.transform.position = {x = i - 5, y = 0.5, z = i % 3}
        if i == 9 then cube.layer = 8 end
    end
    local floor = keep(Engine.Primitives.Create(Engine.PrimitiveType.Plane))
    floor.transform.localScale = {x = 3, y = 1, z = 3}

    local created, lookups = steadyFrames()
    t.equal({created, lookups}, {0, 0}, "objects made and lookups by name in 10 frames")
    t.equal(GraphicsDevice.drawCalls > 20, true, "the scene is drawn: " .. GraphicsDevice.drawCalls)

    -- The counter does count: a script's lookup by name is one.
    local before = Diagnostics.nameLookups
    Engine.Shader.PropertyToID("_BaseColor")
    t.equal(Diagnostics.nameLookups - before, 1)

    RenderPipeline.asset.msaaSampleCount = 1
    clear()
end)

t.run()
