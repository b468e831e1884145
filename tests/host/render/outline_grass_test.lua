-- options: --headless --screen 64x64
local t = require "testing"
local pixels = require "pixels"
local Engine = CS.Engine
local SceneObject, Camera, Shader, Material = Engine.SceneObject, Engine.Camera, Engine.Shader, Engine.Material
local ScreenCapture, RenderPipeline = Engine.ScreenCapture, Engine.RenderPipeline

local keep, clear = t.keeper()
local features = RenderPipeline.asset.rendererDataList[0].rendererFeatures

local vertex = pixels.place

-- Red in the scene, white in the outline's mask and black in the grass mask.
local marked = Shader.FromSource([[
#shader Test/Marked
#include "Core.glsl"
#pass
#tag LightMode Forward
#cull off
]] .. vertex .. [[
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 0.0, 1.0); }
#pass
#tag LightMode OutlineBuildPass
#cull off
]] .. vertex .. pixels.white .. [[
#pass
#tag LightMode GrassBending
#cull off
]] .. vertex .. [[
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(0.0); }
]], "marked.shader")

-- Pass 0 widens the mask by the largest weighted neighbour within the width; pass 1 draws green where the widened
-- mask reaches beyond the mask itself.
local build = Shader.FromSource([[
#shader Test/BuildOutline
#include "Core.glsl"
#pass
#cull off
#ztest always
#zwrite off
#vertex
layout(location = 0) in vec3 a_position;
out vec2 v_uv;
void main() { v_uv = a_position.xy * 0.5 + 0.5; gl_Position = vec4(a_position.xy, 0.0, 1.0); }
#fragment
uniform sampler2D _MainTex;
uniform float _GaussSamples[32];
uniform float _Width;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    float widest = texture(_MainTex, v_uv).a;
    for (int i = 1; i < 32; ++i) {
        if (float(i) >= _Width) break;
        float weight = _GaussSamples[i] / _GaussSamples[0];
        for (int d = 0; d < 4; ++d) {
            vec2 axis = d == 0 ? vec2(1, 0) : d == 1 ? vec2(-1, 0) : d == 2 ? vec2(0, 1) : vec2(0, -1);
            widest = max(widest, weight * texture(_MainTex, v_uv + axis * float(i) * texel).a);
        }
    }
    fragColor = vec4(widest);
}
#pass
#cull off
#ztest always
#zwrite off
#blend srcalpha oneminussrcalpha
#vertex
layout(location = 0) in vec3 a_position;
out vec2 v_uv;
void main() { v_uv = a_position.xy * 0.5 + 0.5; gl_Position = vec4(a_position.xy, 0.0, 1.0); }
#fragment
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    float edge = clamp(texture(_MainTex, v_uv).a - texture(_MaskTex, v_uv).a, 0.0, 1.0);
    fragColor = vec4(0.0, 1.0, 0.0, edge > 0.05 ? 1.0 : 0.0);
}
]], "build_outline.shader")

local function eye(tag)
    local object = keep(SceneObject("eye"))
    object.transform.position = {x = 0, y = 0, z = -5}
    if tag then object.tag = "MainCamera" end
    local camera = object:AddComponent(Camera)
    camera.orthographic = true
    camera.orthographicSize = 4
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = {r = 0, g = 0, b = 0, a = 1}
    return camera
end

local function quad(position, scale)
    local object = keep(Engine.Primitives.Create(Engine.PrimitiveType.Quad))
    object.transform.position = position or {x = 0, y = 0, z = 0}
    object.transform.localScale = {x = scale or 2, y = scale or 2, z = 1}
    object:GetComponent(Engine.MeshRenderer).sharedMaterial = keep(Material(marked))
    return object
end

--- How many pixels of the middle row right of the quad's edge (x = 40, 8 pixels a unit) are green.
local function outlined()
    local count = 0
    for x = 40, 63 do
        local pixel = ScreenCapture.GetPixel(x, 32)
        if pixel.g > 0.5 and pixel.r < 0.5 then count = count + 1 end
    end
    return count
end

t.case("the building outline has the weights and the width that it is given", function()
    local pass = CS.OutlineBuildPass
    t.near(pass.Gauss(1, 2), 1 / math.sqrt(2 * math.pi * 4) * math.exp(-1 / 8), 1e-6)
    local feature = CS.OutlineBuildRenderFeature()
    features:Add(feature)
    local camera = eye()
    quad()
    t.frames(1)
    local weights = feature.pass:GetGaussSamples(4)
    t.near({weights[0], weights[3], weights[4]}, {pass.Gauss(0, 2), pass.Gauss(3, 2), 0}, 1e-6, "width 4")
    t.equal(#weights, 32)
    t.equal(feature.pass:GetGaussSamples(4), weights, "made once a width")
    t.equal({feature.pass:GetGaussSamples(0)[0], feature.pass:GetGaussSamples(-3)[1]}, {pass.Gauss(0, 0.5), 0},
            "0 or less takes the weights of 1")
    t.equal(feature.pass:GetGaussSamples(40), feature.pass:GetGaussSamples(32), "40 takes those of 32")
    t.raises("33", function() pass.GetGaussSamples(33, nil) end)
    for _, case in ipairs({{0, 1}, {40, 32}, {5, 5}}) do
        feature.pass.lineWidth = case[1]
        t.equal(feature.pass:GetProperties():GetFloat("_Width"), case[2], "the width of line " .. case[1])
    end
    t.equal(outlined(), 0, "no outline without the switch")
    features:Remove(feature)
    clear()
end)

t.case("the building outline widens the mask of its layers over the camera image", function()
    -- width in mask pixels, the shift of the mask, and the outline's reach in screen pixels
    local cases = {{3, 0, 2}, {6, 0, 5}, {3, 1, 4}}
    for _, case in ipairs(cases) do
        local feature = CS.OutlineBuildRenderFeature()
        feature.LayerMask = 1
        feature.lineWidth = case[1]
        feature.imageQuality = case[2]
        feature.buildOutlineShader = build
        features:Add(feature)
        local camera = eye()
        CS.RenderFeatureSetting.Get(camera).outlineBuildEnabled = true
        quad()
        t.frames(1)
        local reach = outlined()
        t.equal(math.abs(reach - case[3]) <= 1, true,
                "width " .. case[1] .. " at shift " .. case[2] .. " reaches " .. reach .. " pixels")
        t.near(ScreenCapture.GetPixel(32, 32), {r = 1, g = 0, b = 0}, 0.02, "inside the building stays")
        t.near(ScreenCapture.GetPixel(63, 32), {r = 0, g = 0, b = 0}, 0.02, "far from it too")
        features:Remove(feature)
        clear()
    end
    local feature = CS.OutlineBuildRenderFeature()
    feature.buildOutlineShader = build
    features:Add(feature)
    CS.RenderFeatureSetting.Get(eye()).outlineBuildEnabled = true
    quad()
    t.frames(1)
    t.equal(outlined(), 0, "the default layer mask draws an empty mask")
    features:Remove(feature)
    clear()
end)

t.case("a depth-tested outline keeps the camera depth for later passes", function()
    local feature = CS.OutlineBuildRenderFeature()
    feature.LayerMask = 1
    feature.lineWidth = 3
    feature.imageQuality = 0
    feature.depthTesting = true
    feature.buildOutlineShader = build
    features:Add(feature)
    local camera = eye()
    CS.RenderFeatureSetting.Get(camera).outlineBuildEnabled = true
    Engine.CameraPipelineData.GetPipelineData(camera).requiresDepthTexture = true
    quad()
    -- a wall in front of the building's right half hides its mask there
    local wall = quad({x = 1, y = 0, z = -1}, 2)
    wall.layer = 8
    t.frames(1)
    t.equal(outlined(), 0, "the hidden edge has no outline")
    t.equal(ScreenCapture.GetPixel(22, 32).g > 0.5 and ScreenCapture.GetPixel(23, 32).g > 0.5, true,
            "the seen edge has one")
    features:Remove(feature)
    clear()
end)

t.case("the grass mask is drawn from above around its centre, by the main camera", function()
    local feature = CS.GrassBendingRTPreFeature()
    features:Add(feature)
    local seen = keep(Engine.RenderTexture(512, 512, 0, Engine.RenderTextureFormat.ARGBFloat))
    local copied
    RenderPipeline.renderObjects = function()
        local mask = Shader.GetGlobalTexture("_GrassBendingRT")
        copied = mask and mask.width
        if mask then Engine.Graphics.Blit(mask, seen) end
    end
    local read = keep(Engine.Texture2D(512, 512))
    local function at(x, y)
        Engine.RenderTexture.active = seen
        read:ReadPixels({x = 0, y = 0, width = 512, height = 512}, 0, 0)
        Engine.RenderTexture.active = nil
        return read:GetPixel(x, y).r
    end
    local camera = eye(true)
    CS.RenderFeatureSetting.Get(camera).grassBendingEnabled = true
    -- a blade's shadow on the ground: a 2 by 2 quad lying flat at x = 2, z = 1
    local blade = quad({x = 2, y = 0, z = 1}, 2)
    blade.transform.eulerAngles = {x = 90, y = 0, z = 0}
    CS.GrassBendingRTPreFeature.enabled = false
    CS.GrassBendingRTPreFeature.staticCenter = {x = 1, y = 0, z = 0}
    CS.GrassBendingRTPreFeature.staticExtends = {x = 4, y = 0, z = 8}
    Shader.SetGlobalVector("_GrassBendingRTLocation", {x = 9, y = 9, z = 9, w = 9})
    t.frames(1)
    t.equal({copied, at(256, 256)}, {512, 1}, "switched off, the mask is cleared white and nothing drawn")
    CS.GrassBendingRTPreFeature.enabled = true
    t.frames(1)
    t.near(Shader.GetGlobalVector("_GrassBendingRTLocation"), {x = 1, y = 0, z = 8, w = 16}, 1e-5)
    -- 64 mask pixels a unit across x and 32 along z, from x = -3 and z = -8
    t.equal({at(320, 288), at(160, 288), at(320, 128)}, {0, 1, 1}, "the blade, left of it and nearer")
    CS.GrassBendingRTPreFeature.centerGetter = function() return {x = 2, y = 0, z = 1} end
    t.frames(1)
    t.equal({at(256, 256), at(380, 300)}, {0, 1}, "a centre function moves the mask")
    CS.GrassBendingRTPreFeature.centerGetter = nil
    camera.gameObject.tag = "Untagged"
    Shader.SetGlobalVector("_GrassBendingRTLocation", {x = 9, y = 9, z = 9, w = 9})
    t.frames(1)
    t.near(Shader.GetGlobalVector("_GrassBendingRTLocation"), {x = 9, y = 9, z = 9, w = 9}, 0,
           "another camera leaves the location")
    t.equal(at(320, 288), 1, "and draws nothing into its mask")
    CS.GrassBendingRTPreFeature.enabled = false
    RenderPipeline.renderObjects = nil
    features:Remove(feature)
    clear()
end)

t.run()
