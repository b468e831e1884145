-- options: --headless --screen 64x64
local t = require "testing"
local pixels = require "pixels"
local Engine = CS.Engine
local SceneObject, Camera, Shader, Material = Engine.SceneObject, Engine.Camera, Engine.Shader, Engine.Material
local ScreenCapture, RenderPipeline, CameraPipelineData = Engine.ScreenCapture, Engine.RenderPipeline,
    Engine.CameraPipelineData

local keep, clear = t.keeper()
local features = RenderPipeline.asset.rendererDataList[0].rendererFeatures

local blit = [[
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec2 a_uv;
out vec2 v_uv;
void main() { v_uv = a_uv; gl_Position = vec4(a_position.xy, 0.0, 1.0); }
]]

-- A separable Gaussian over nine texels read as five linear samples (Rakos, "Efficient Gaussian blur with linear
-- sampling", 2010), spread by _Parameter: pass 1 along x, pass 2 along y.
local fastBlur = Shader.FromSource([[
#shader Test/FastBlur
#property _MainTex texture white
#property _NormalTex texture white
#property _Parameter vector 1 -1 0 0
#property _UVOffsets vector 1 0 0 1
#include "Core.glsl"
uniform sampler2D _MainTex;
vec4 Blur(vec2 uv, vec2 axis) {
    vec2 texel = axis / vec2(textureSize(_MainTex, 0));
    vec4 sum = texture(_MainTex, uv) * 0.2270270270;
    sum += (texture(_MainTex, uv + texel * 1.3846153846) + texture(_MainTex, uv - texel * 1.3846153846)) * 0.3162162162;
    sum += (texture(_MainTex, uv + texel * 3.2307692308) + texture(_MainTex, uv - texel * 3.2307692308)) * 0.0702702703;
    return sum;
}
#pass
#cull off
#ztest always
#zwrite off
]] .. blit .. [[
#fragment
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv); }
#pass
#cull off
#ztest always
#zwrite off
]] .. blit .. [[
#fragment
uniform vec4 _Parameter;
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = Blur(v_uv, vec2(_Parameter.x, 0.0)); }
#pass
#cull off
#ztest always
#zwrite off
]] .. blit .. [[
#fragment
uniform vec4 _Parameter;
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = Blur(v_uv, vec2(0.0, _Parameter.x)); }
#pass
#cull off
#ztest always
#zwrite off
]] .. blit .. [[
#fragment
uniform vec4 _UVOffsets;
uniform sampler2D _NormalTex;
uniform vec4 _NormalTex_ST;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec2 uv = mat2(_UVOffsets.xy, _UVOffsets.zw) * v_uv;
    float frost = texture(_NormalTex, v_uv * _NormalTex_ST.xy + _NormalTex_ST.zw).b;
    fragColor = texture(_MainTex, uv) * mix(1.0, frost, 0.2);
}
]], "fast_blur.shader")

local flat = Shader.FromSource([[
#shader Test/White
#include "Core.glsl"
#pass
#tag LightMode Forward
#cull off
]] .. pixels.place .. pixels.white, "white.shader")

--- A camera that sees white on its left half and black on its right, through an image of its own.
local function eye(name, blurred)
    local object = keep(SceneObject(name or "eye"))
    object:SetActive(false)
    object.transform.position = {x = 0, y = 0, z = -5}
    local camera = object:AddComponent(Camera)
    camera.orthographic = true
    camera.orthographicSize = 4
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = {r = 0, g = 0, b = 0, a = 1}
    CameraPipelineData.GetPipelineData(camera).requiresColorTexture = true
    local blur
    if blurred then
        blur = object:AddComponent(CS.ImageBlur)
        blur._ShaderFastBlur = fastBlur
        blur.output2Camera = blurred == "camera"
    end
    object:SetActive(true)
    return camera, blur
end

local function half()
    local object = keep(Engine.Primitives.Create(Engine.PrimitiveType.Quad))
    object.transform.position = {x = -2, y = 0, z = 0}
    object.transform.localScale = {x = 4, y = 8, z = 1}
    object:GetComponent(Engine.MeshRenderer).sharedMaterial = keep(Material(flat))
end

--- How far the middle row is from plain black and white: 0 for a sharp edge, more the more it is blurred.
local function soft()
    local sum = 0
    for x = 0, 63 do
        local r = ScreenCapture.GetPixel(x, 32).r
        sum = sum + math.min(r, 1 - r)
    end
    return sum
end

local function with(body)
    local feature = CS.ImageBlurRendererFeature()
    features:Add(feature)
    local ok, problem = pcall(body)
    features:Remove(feature)
    clear()
    if not ok then error(problem, 0) end
end

t.case("the screen blur blurs the camera image by its iterations", function()
    with(function()
        eye()
        half()
        t.frames(1)
        t.near(soft(), 0, 1e-3, "a sharp edge without a blur")
        clear()
        local _, blur = eye("blurred", "camera")
        half()
        t.equal({blur.enabled, blur.Initialized, blur.isExecuteValid}, {true, true, true})
        blur.downsample = 1
        blur.iterations = 1
        t.frames(1)
        local blurred = soft()
        blur.iterations = 0
        t.frames(1)
        local copied = soft()
        t.near({ScreenCapture.GetPixel(2, 32).r, ScreenCapture.GetPixel(61, 32).r}, {1, 0}, 0.02,
               "the downsampled copy alone keeps both sides")
        blur.iterations = 2
        t.frames(1)
        local more = soft()
        t.equal(copied < blurred and blurred < more, true,
                "iterations soften the edge more: " .. copied .. ", " .. blurred .. ", " .. more)
        blur:DestroyMaterial()
        local logged = t.log(function() t.frames(1) end)
        t.equal({soft() < 1e-3, blur.Initialized, #logged}, {true, false, 0},
                "a blur without its material draws nothing and reports nothing")
    end)
end)

t.case("a blur into the global texture starts off and runs each frame or once a request", function()
    with(function()
        local camera, blur = eye("grab", "texture")
        half()
        t.equal(blur.enabled, false, "off after waking")
        blur.enabled = true
        t.frames(1)
        local grabbed = Shader.GetGlobalTexture("_GrabBlurTexture")
        t.equal({grabbed ~= nil, grabbed and grabbed.width, grabbed and grabbed.height, soft() < 1e-3},
                {true, 16, 16, true},
                "a quarter of each side, and the camera image left alone")
        blur.isRealtimeRender = false
        blur:SetPreRenderEnable(true)
        t.equal(blur.isPrerenderValid, true)
        t.frames(1)
        t.equal(blur.preRenderValid, false, "a request is used up")
        blur.downsample = 40
        blur:SetPreRenderEnable(true)
        t.frames(1)
        t.equal(blur.grabBlurTexture.width, 1, "a shift beyond the size still leaves a pixel")
        local target = keep(Engine.RenderTexture(8, 8, 0))
        blur:SetOutputTempTexture(target)
        blur.isRealtimeRender = true
        t.frames(1)
        t.equal(blur.outputTempRenderTexture, target)
        blur.enabled = false
        t.equal({blur.grabBlurTexture, CS.ImageBlur.GetActiveImageBlur(camera), CS.ImageBlur.GetImageBlur(camera)},
                {nil, nil, blur}, "disabling frees the texture and leaves the active blurs")
        local holder = keep(SceneObject("other"))
        holder:SetActive(false)
        local other = holder:AddComponent(CS.ImageBlur)
        other.iterations, other.blurSize, other.blurNormalOffsetScale = 5, 1, {x = 1, y = 1, z = 1, w = 1}
        blur:CloneParam(other)
        t.equal({blur.iterations, blur.blurSize, blur.blurNormalOffsetScale.z}, {5, 1, 6})
    end)
end)

t.case("an overlay blur that will run takes the place of its base camera's", function()
    with(function()
        local base, baseBlur = eye("base", "camera")
        local overlay, overlayBlur = eye("overlay", "camera")
        overlay.clearFlags = Engine.CameraClearFlags.Depth
        CameraPipelineData.GetPipelineData(overlay).renderType = Engine.CameraRenderType.Overlay
        CameraPipelineData.GetPipelineData(base).cameraStack:Add(overlay)
        t.equal({baseBlur.isExecuteValid, overlayBlur.isExecuteValid}, {false, true})
        t.equal({CS.ImageBlur.GetOwnerBaseCameraBlur(overlay), CS.ImageBlur.GetOwnerBaseCamera(overlay),
                 CS.ImageBlur.GetMainBaseOwnerCamera()}, {baseBlur, base, base})
        baseBlur:SetSingleMainBlur(true)
        t.equal(baseBlur.isExecuteValid, true, "a single main blur runs anyway")
        baseBlur:SetSingleMainBlur(false)
        overlayBlur.output2Camera = false
        overlayBlur.isRealtimeRender = false
        t.equal(baseBlur.isExecuteValid, true, "an overlay blur with nothing to do does not hold it back")
        CS.ImageBlur.SetAllActivePreRenderEnable(true, baseBlur)
        t.equal({overlayBlur.preRenderValid, baseBlur.preRenderValid, baseBlur.isExecuteValid}, {true, false, false})
        local lone = eye("lone")
        CameraPipelineData.GetPipelineData(lone).renderType = Engine.CameraRenderType.Overlay
        t.equal({CS.ImageBlur.GetOwnerBaseCameraBlur(lone), CS.ImageBlur.GetOwnerBaseCameraBlur(nil),
                 CS.ImageBlur.GetBlurredID(3)}, {nil, nil, Shader.PropertyToID("_GrabBlur3_Temp1")})
    end)
end)

t.run()
