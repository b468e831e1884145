-- options: --headless --screen 66x66
-- package: fixtures/layers
local t = require "testing"
local pixels = require "pixels"
local Engine = CS.Engine
local Shader, Material = Engine.Shader, Engine.Material
local ScreenCapture, RenderPipeline = Engine.ScreenCapture, Engine.RenderPipeline

--- Drawn only by the water-FX pass, whose tag it has; `queue` puts it among the opaque or the transparent objects.
local function effectShader(queue)
    return Shader.FromSource(([[
#shader Test/Effect%s
#property _BaseColor color 1 1 1 1
#queue %s
#include "Core.glsl"
#pass
#tag LightMode MainForward
#cull off
#zwrite off
]] .. pixels.place .. pixels.paint):format(queue, queue), "effect.shader")
end

-- Shows the water-FX map over the whole screen, as the water does where it lies.
local show = Shader.FromSource([[
#shader Test/ShowWaterFX
#include "Core.glsl"
#pass
#tag LightMode Forward
#cull off
#vertex
layout(location = 0) in vec3 a_position;
out vec4 v_clip;
void main() { gl_Position = WorldToClip(ObjectToWorldPosition(a_position)); v_clip = gl_Position; }
#fragment
uniform sampler2D _WaterFXMap;
in vec4 v_clip;
out vec4 fragColor;
void main() { fragColor = vec4(texture(_WaterFXMap, v_clip.xy / v_clip.w * 0.5 + 0.5).rgb, 1.0); }
]], "show.shader")

local keep, clear = t.keeper()

local function quad(shader, color, position, scale, layer)
    local object = keep(Engine.Primitives.Create(Engine.PrimitiveType.Quad))
    object.transform.position = position
    object.transform.localScale = {x = scale, y = scale, z = 1}
    object.layer = layer
    local material = keep(Material(shader))
    material.color = color
    object:GetComponent(Engine.MeshRenderer).sharedMaterial = material
    return object
end

t.case("only transparent effects on the layer WaterFX reach the half-size map, for cameras that ask", function()
    local waterFX = Engine.LayerMask.NameToLayer("WaterFX")
    t.equal(waterFX, 8)
    local feature = keep(CS.WaterFXRendererFeature())
    local features = RenderPipeline.asset.rendererDataList[0].rendererFeatures
    features:Add(feature)
    local camera = pixels.camera(keep)
    local eye = camera.gameObject
    camera.fieldOfView = 90

    local transparent, opaque = effectShader("Transparent"), effectShader("Geometry")
    quad(transparent, {r = 1, g = 0, b = 0, a = 1}, {x = -2.5, y = 2.5, z = 0}, 4, waterFX)
    quad(opaque, {r = 0, g = 1, b = 0, a = 1}, {x = 2.5, y = 2.5, z = 0}, 4, waterFX)
    quad(transparent, {r = 0, g = 0, b = 1, a = 1}, {x = -2.5, y = -2.5, z = 0}, 4, 0)
    quad(show, {r = 1, g = 1, b = 1, a = 1}, {x = 0, y = 0, z = 1}, 30, 0)

    t.frames(2)
    t.near(ScreenCapture.GetPixel(4, 4), {r = 0, g = 0, b = 0}, 0.02, "no setting: no pass, and no map is drawn")
    local setting = eye:AddComponent(CS.RenderFeatureSetting)
    setting.waterFXMapEnabled = true
    t.frames(2)
    t.near(ScreenCapture.GetPixel(16, 50), {r = 1, g = 0, b = 0}, 0.02, "a transparent effect on the layer")
    t.near(ScreenCapture.GetPixel(50, 50), {r = 0, g = 0, b = 0}, 0.02, "an opaque one is left out")
    t.near(ScreenCapture.GetPixel(16, 16), {r = 0, g = 0, b = 0}, 0.02, "another layer is left out")
    setting.waterFXMapEnabled = false
    t.frames(2)
    t.near(ScreenCapture.GetPixel(16, 50), {r = 0, g = 0, b = 0}, 0.02, "switched off")
    features:Remove(feature)
    clear()
end)

t.run()
