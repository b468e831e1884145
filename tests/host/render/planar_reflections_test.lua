-- options: --headless --screen 64x64
local t = require "testing"
local pixels = require "pixels"
local Engine = CS.Engine
local SceneObject, Camera, Shader, Material = Engine.SceneObject, Engine.Camera, Engine.Shader, Engine.Material
local ScreenCapture = Engine.ScreenCapture
local WATER = 4

local keep, clear = t.keeper()

local function shader(name, fragment, extra)
    return Shader.FromSource("#shader Test/" .. name .. "\n#include \"Core.glsl\"\n#pass\n#tag LightMode Forward\n" ..
                                 "#cull off\n" .. (extra or "") .. pixels.place .. [[
#fragment
out vec4 fragColor;
]] .. fragment, name .. ".shader")
end

local red = shader("Red", "void main() { fragColor = vec4(1.0, 0.0, 0.0, 1.0); }")
local green = shader("Green", "void main() { fragColor = vec4(0.0, 1.0, 0.0, 1.0); }")
-- The floor shows the reflection where the camera sees it.
local mirror = shader("Mirror", [[
uniform sampler2D _PlanarReflectionTexture;
void main() { fragColor = vec4(texture(_PlanarReflectionTexture, gl_FragCoord.xy / vec2(64.0)).rgb, 1.0); }
]])

local function object(kind, material, position, scale, layer)
    local made = keep(Engine.Primitives.Create(kind))
    made.transform.position = position
    made.transform.localScale = {x = scale, y = scale, z = scale}
    made.layer = layer or 0
    made:GetComponent(Engine.MeshRenderer).sharedMaterial = keep(Material(material))
    return made
end

--- A red cube above a mirror floor, seen from above and in front; a green cube under the floor where the reflection
--- camera would see it first if nothing below the plane were cut away.
local function scene(withCamera)
    local floor = object(Engine.PrimitiveType.Quad, mirror, {x = 0, y = 0, z = 0}, 20, WATER)
    floor.transform.eulerAngles = {x = 90, y = 0, z = 0}
    object(Engine.PrimitiveType.Cube, red, {x = 0, y = 1, z = 0}, 1)
    object(Engine.PrimitiveType.Cube, green, {x = 0, y = -0.75, z = -2.8}, 0.5)
    local eye = keep(SceneObject("eye"))
    eye:SetActive(false)
    eye.transform.position = {x = 0, y = 1.5, z = -4}
    eye.transform:LookAt({x = 0, y = 0, z = -1.6})
    local camera = eye:AddComponent(Camera)
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = {r = 0, g = 0, b = 0, a = 1}
    local reflections = eye:AddComponent(CS.PlanarReflections)
    reflections.m_settings.m_ReflectLayers = ~(1 << WATER)
    local reflection
    if withCamera then
        reflection = keep(SceneObject("reflection")):AddComponent(Camera)
        reflections.m_ReflectionCamera = reflection
    end
    eye:SetActive(true)
    return camera, reflections, reflection
end

t.case("a planar reflection mirrors the scene about its plane, with nothing from below it", function()
    local camera, reflections, reflection = scene(true)
    t.equal({reflection.enabled, reflection.depth}, {false, -10}, "the reflection camera only draws when asked")
    t.frames(1)
    local seen = camera:WorldToScreenPoint({x = 0, y = 0, z = -1.6})
    t.near(ScreenCapture.GetPixel(math.floor(seen.x), math.floor(seen.y)), {r = 1, g = 0, b = 0}, 0.05,
           "the cube's reflection lies where the view meets the floor on its way to the mirrored cube")
    local above = camera:WorldToScreenPoint({x = 0, y = 1, z = -0.5})
    t.near(ScreenCapture.GetPixel(math.floor(above.x), math.floor(above.y)), {r = 1, g = 0, b = 0}, 0.05,
           "and the cube itself above it")
    local texture = Shader.GetGlobalTexture("_PlanarReflectionTexture")
    t.equal({texture.width, texture.height}, {21, 21}, "a third of the camera, 64 x 0.33 truncated")
    t.equal({Engine.GL.invertCulling, Engine.QualitySettings.maximumLODLevel, Engine.QualitySettings.lodBias},
            {false, 0, 1}, "culling and detail are put back")
    t.near(reflection.transform.position, {x = 0, y = -1.5, z = -4}, 1e-4, "the camera mirrored in y = 0")
    t.equal(reflections:IsEffectCamera(reflection), false)
    reflections.m_settings.m_ResolutionMultiplier = CS.ResolutionMulltiplier.Full
    t.frames(1)
    t.equal(Shader.GetGlobalTexture("_PlanarReflectionTexture").width, 21, "the first texture's size is kept")
    reflections.enabled = false
    t.equal(reflection.targetTexture, nil, "disabling gives the texture back")
    reflections.enabled = true
    t.frames(1)
    t.equal(Shader.GetGlobalTexture("_PlanarReflectionTexture").width, 64, "a new enable takes the size of its time")
    clear()
end)

t.case("a target object places the plane", function()
    local camera, reflections = scene(true)
    local plane = keep(SceneObject("plane"))
    plane.transform.position = {x = 0, y = 0.25, z = 0}
    reflections.target = plane
    reflections.m_planeOffset = 0.25
    t.frames(1)
    t.near(reflections.m_ReflectionCamera.transform.position, {x = 0, y = -0.5, z = -4}, 1e-4,
           "mirrored in y = 0.5")
    clear()
end)

t.case("without a reflection camera the camera renders as it is", function()
    scene(false)
    local logged = t.log(function() t.frames(1) end)
    t.contains(logged, "no set reflection camera")
    t.equal({Engine.GL.invertCulling, Engine.QualitySettings.lodBias}, {false, 1})
    clear()
end)

t.run()
