-- options: --headless --screen 64x64
local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

t.case("a trail material draws a streak behind each moving particle", function()
    local eye = Engine.SceneObject("eye")
    eye.transform.position = V(3.5, 0, -5)
    local camera = eye:AddComponent(Engine.Camera)
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = Engine.Color(0, 0, 0, 1)

    local object = Engine.SceneObject("comet")
    object.transform.eulerAngles = V(0, 90, 0)
    local renderer = object:AddComponent(Engine.ParticleSystemRenderer)
    local function unlit(r, g, b)
        local material = Engine.Material(Engine.Shader.Find("Morvane/Unlit"))
        material.color = Engine.Color(r, g, b, 1)
        return material
    end
    renderer.sharedMaterial = unlit(0, 1, 0)
    local system = object:AddComponent(Engine.ParticleSystem)
    system.playOnAwake, system.rateOverTime = false, 0
    system.shape, system.shapeSize = Engine.ParticleShape.Box, V(0, 0, 0)
    system.startSpeed, system.startSize, system.startLifetime = 20, 1, 10
    system:Emit(1)
    system:Simulate(0.25, true, false, false)
    t.frames(1)
    t.near(Engine.ScreenCapture.GetPixel(50, 32), {r = 0, g = 1, b = 0}, 0.02, "the particle, 5 m along")
    t.near(Engine.ScreenCapture.GetPixel(32, 32), {r = 0, g = 0, b = 0}, 0.02, "no trail without its material")

    renderer.trailMaterial = unlit(1, 0, 0)
    t.equal(#renderer.sharedMaterials, 2)
    t.frames(1)
    t.near(Engine.ScreenCapture.GetPixel(32, 32), {r = 1, g = 0, b = 0}, 0.02, "the trail covers the last 2 m")
    t.near(Engine.ScreenCapture.GetPixel(50, 32), {r = 0, g = 1, b = 0}, 0.02)
    t.near(Engine.ScreenCapture.GetPixel(15, 32), {r = 0, g = 0, b = 0}, 0.02, "and no more")
    renderer.trailMaterial = nil
    t.equal(#renderer.sharedMaterials, 1)
    Engine.Object.Destroy(object)
    Engine.Object.Destroy(eye)
end)

t.run()
