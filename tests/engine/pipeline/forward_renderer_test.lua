-- options: --headless --screen 64x64
local t = require "testing"
local Engine = CS.Engine
local SceneObject, Camera, Shader, Material, Object = Engine.SceneObject, Engine.Camera, Engine.Shader, Engine.Material,
    Engine.Object
local ScreenCapture, RenderPipeline, CameraPipelineData = Engine.ScreenCapture, Engine.RenderPipeline,
    Engine.CameraPipelineData

local flat = Shader.FromSource([[
#shader Test/Flat
#property _BaseColor color 1 1 1 1
#include "Core.glsl"
#pass
#tag LightMode Forward
#cull off
#vertex
layout(location = 0) in vec3 a_position;
void main() { gl_Position = WorldToClip(ObjectToWorldPosition(a_position)); }
#fragment
uniform vec4 _BaseColor;
out vec4 fragColor;
void main() { fragColor = _BaseColor; }
#pass
#tag LightMode DepthOnly
#cull off
#colormask off
#vertex
layout(location = 0) in vec3 a_position;
void main() { gl_Position = WorldToClip(ObjectToWorldPosition(a_position)); }
#fragment
void main() {}
]], "flat.shader")

local glass = Shader.FromSource([[
#shader Test/Glass
#property _BaseColor color 1 1 1 0.5
#queue Transparent
#include "Core.glsl"
#pass
#tag LightMode Forward
#cull off
#zwrite off
#blend srcalpha oneminussrcalpha
#vertex
layout(location = 0) in vec3 a_position;
void main() { gl_Position = WorldToClip(ObjectToWorldPosition(a_position)); }
#fragment
uniform vec4 _BaseColor;
out vec4 fragColor;
void main() { fragColor = _BaseColor; }
]], "glass.shader")

local keep, clear = t.keeper()

local function quad(shader, color, position, angle, scale, layer)
    local object = keep(Engine.Primitives.Create(Engine.PrimitiveType.Quad))
    object.transform.position = position
    object.transform.eulerAngles = {x = 0, y = 0, z = angle or 0}
    object.transform.localScale = {x = scale or 1, y = scale or 1, z = 1}
    if layer then object.layer = layer end
    local material = keep(Material(shader))
    material.color = color
    object:GetComponent(Engine.MeshRenderer).sharedMaterial = material
    return object
end

local function camera(name, depth)
    local object = keep(SceneObject(name))
    object.transform.position = {x = 0, y = 0, z = -5}
    local eye = object:AddComponent(Camera)
    eye.clearFlags = Engine.CameraClearFlags.SolidColor
    eye.backgroundColor = {r = 0, g = 0, b = 0, a = 1}
    eye.depth = depth or 0
    return eye
end

--- The pixels of the screen that are neither background nor the quad's own colour.
local function blended()
    local shot = ScreenCapture.CaptureScreenshotAsTexture()
    local count = 0
    for y = 0, shot.height - 1 do
        for x = 0, shot.width - 1 do
            local r = shot:GetPixel(x, y).r
            if r > 0.05 and r < 0.95 then count = count + 1 end
        end
    end
    Object.DestroyImmediate(shot)
    return count
end

t.case("a slanted edge is smooth with 4 samples and hard with 1", function()
    local eye = camera("eye")
    quad(flat, {r = 1, g = 1, b = 1, a = 1}, {x = 0, y = 0, z = 0}, 30, 2)
    RenderPipeline.asset.msaaSampleCount = 1
    t.frames(1)
    t.equal(blended(), 0, "hard with one sample")
    RenderPipeline.asset.msaaSampleCount = 4
    t.frames(1)
    local smooth = blended()
    t.equal(smooth > 20, true, "smooth with four samples: " .. smooth)
    eye.allowMSAA = false
    t.frames(1)
    t.equal(blended(), 0, "a camera that does not allow MSAA")
    RenderPipeline.asset.msaaSampleCount = 1
    clear()
end)

t.case("transparent objects blend back to front over the opaque ones", function()
    camera("eye")
    quad(flat, {r = 0, g = 1, b = 0, a = 1}, {x = 0, y = 0, z = 2}, 0, 10)
    quad(glass, {r = 1, g = 0, b = 0, a = 0.5}, {x = 0, y = 0, z = 0}, 0, 1)
    quad(glass, {r = 0, g = 0, b = 1, a = 0.5}, {x = 0, y = 0, z = 1}, 0, 1)
    t.frames(1)
    local mixed = ScreenCapture.GetPixel(32, 32)
    -- red over (blue over green): red is the strongest, and green shows through both
    t.equal(mixed.r > mixed.b and mixed.b > 0.1 and mixed.g > 0.1, true, tostring(mixed))
    t.near(ScreenCapture.GetPixel(2, 2), {r = 0, g = 1, b = 0, a = 1}, 0.01, "the opaque quad behind")
    clear()
end)

t.case("an overlay camera draws over the resolved base and tests against its depth", function()
    RenderPipeline.asset.msaaSampleCount = 4
    local base = camera("base")
    base.cullingMask = 1 << 0
    local overlay = camera("overlay", 1)
    overlay.cullingMask = 1 << 8
    local settings = CameraPipelineData.GetPipelineData(overlay)
    settings.renderType = Engine.CameraRenderType.Overlay
    settings.clearDepth = false
    CameraPipelineData.GetPipelineData(base).cameraStack:Add(overlay)
    quad(flat, {r = 1, g = 0, b = 0, a = 1}, {x = -0.5, y = 0, z = 0}, 0, 1)
    quad(flat, {r = 0, g = 1, b = 0, a = 1}, {x = 0, y = 0, z = 1}, 0, 2, 8)
    t.frames(1)
    t.near(ScreenCapture.GetPixel(27, 32), {r = 1, g = 0, b = 0, a = 1}, 0.02, "the base's nearer quad stays in front")
    t.near(ScreenCapture.GetPixel(38, 32), {r = 0, g = 1, b = 0, a = 1}, 0.02, "the overlay draws where it is nearer")
    t.near(ScreenCapture.GetPixel(2, 2), {r = 0, g = 0, b = 0, a = 1}, 0.02, "the base's clear colour")
    settings.clearDepth = true
    t.frames(1)
    t.near(ScreenCapture.GetPixel(27, 32), {r = 0, g = 1, b = 0, a = 1}, 0.02, "with its own depth it covers all")
    RenderPipeline.asset.msaaSampleCount = 1
    clear()
end)

t.case("a later pass reads the depth and opaque textures", function()
    -- The last: a device that resolves by itself, where the copies make the resolve. Each case has a colour of its
    -- own, so that a texture left from the case before cannot pass for it.
    local cases = {{1, false, {r = 1, g = 0.5, b = 0, a = 1}}, {4, false, {r = 0, g = 1, b = 0.5, a = 1}},
                   {4, true, {r = 0.5, g = 0, b = 1, a = 1}}}
    for _, case in ipairs(cases) do
        local samples, color = case[1], case[3]
        RenderPipeline.asset.msaaSampleCount = samples
        Engine.GraphicsDevice.supportsMultisampleAutoResolve = case[2]
        local eye = camera("eye")
        local settings = CameraPipelineData.GetPipelineData(eye)
        settings.requiresDepthTexture = true
        settings.requiresColorTexture = true
        quad(flat, color, {x = 0, y = 0, z = 0}, 0, 2)
        local opaque = keep(Engine.RenderTexture(64, 64, 0))
        local depth = keep(Engine.RenderTexture(64, 64, 0, Engine.RenderTextureFormat.ARGBFloat))
        local seen = {}
        local function copy()
            seen.opaque = Shader.GetGlobalTexture("_CameraOpaqueTexture")
            seen.depth = Shader.GetGlobalTexture("_CameraDepthTexture")
            Engine.Graphics.Blit(seen.opaque, opaque)
            Engine.Graphics.Blit(seen.depth, depth)
        end
        RenderPipeline.renderObjects = copy
        t.frames(1)
        RenderPipeline.renderObjects = nil
        t.equal(seen.opaque ~= nil and seen.depth ~= nil, true, "both textures are set with " .. samples)
        local read = keep(Engine.Texture2D(64, 64))
        Engine.RenderTexture.active = opaque
        read:ReadPixels({x = 0, y = 0, width = 64, height = 64}, 0, 0)
        t.near(read:GetPixel(32, 32), color, 0.02, "the opaque image with " .. samples)
        Engine.RenderTexture.active = depth
        read:ReadPixels({x = 0, y = 0, width = 64, height = 64}, 0, 0)
        local near, far = read:GetPixel(32, 32).r, read:GetPixel(1, 1).r
        t.equal(near > 0 and near < far and far > 0.99, true,
                "the quad is nearer than the far plane with " .. samples .. ": " .. near .. ", " .. far)
        Engine.RenderTexture.active = nil
        clear()
    end
    Engine.GraphicsDevice.supportsMultisampleAutoResolve = false
    RenderPipeline.asset.msaaSampleCount = 1
end)

t.case("render target handles hold samples only where the device can", function()
    local handle = Engine.RenderTargetHandle("_Probe", false)
    t.equal({handle.id, handle:IsRenderTexuture(), handle.hasMsaa}, {Shader.PropertyToID("_Probe"), true, false})
    local cmd = Engine.CommandBuffer()
    handle:GetTemporary(cmd, Engine.RenderTextureDescriptor(16, 16, Engine.RenderTextureFormat.Default, 0), 0)
    t.equal({handle.hasMsaa, handle.colorHandle, handle:ResolveAA(cmd)}, {false, nil, false}, "one sample")
    handle:ReleaseTemporary(cmd)
    local descriptor = Engine.RenderTextureDescriptor(16, 16, Engine.RenderTextureFormat.Default, 0)
    descriptor.msaaSamples = 4
    handle:GetTemporary(cmd, descriptor, 0)
    t.equal({handle.hasMsaa, handle.colorHandle.name, handle.resolveHandle.name, handle.resolved},
            {true, "_Probe", "_Probe_resolved", false})
    t.equal(handle:GetShaderResource().texture, handle.colorHandle)
    t.equal(handle:ResolveAA(cmd), true)
    t.equal(handle:GetShaderResource().texture, handle.resolveHandle)
    handle:ReleaseTemporary(cmd)
    t.equal({handle.hasMsaa, handle.resolved, handle.colorHandle}, {false, false, nil})
    Engine.GraphicsDevice.supportsMultisampledTextures = false
    handle:GetTemporary(cmd, descriptor, 0)
    t.equal({handle.hasMsaa, handle:Identifier().nameID, handle:GetShaderResource().nameID}, {false, handle.id, handle.id})
    handle:ReleaseTemporary(cmd)
    Engine.GraphicsDevice.supportsMultisampledTextures = true
    t.equal(Engine.RenderTargetHandle.Equals(handle, nil), false)
    t.equal(Engine.RenderTargetHandle.Equals(Engine.RenderTargetHandle("_Same", false),
                                             Engine.RenderTargetHandle("_Same", false)), true)

    Engine.DepthOnlyPass.AppendShaderTagExt("Outline")
    Engine.DepthOnlyPass.AppendShaderTagExt("Outline")
    Engine.DepthOnlyPass.RemoveShaderTagExt("Missing")
    t.equal(t.table(Engine.DepthOnlyPass.shaderExtTags), {"Outline"})
    Engine.DepthOnlyPass.RemoveShaderTagExt("Outline")
    t.equal(#Engine.DepthOnlyPass.shaderExtTags, 0)
end)

t.case("a camera's capture actions get its colour image after the transparents", function()
    for _, samples in ipairs({1, 4}) do
        RenderPipeline.asset.msaaSampleCount = samples
        local eye = camera("eye")
        local settings = CameraPipelineData.GetPipelineData(eye)
        quad(flat, {r = 0, g = 1, b = 0, a = 1}, {x = 0, y = 0, z = 1}, 0, 2)
        quad(glass, {r = 1, g = 0, b = 0, a = 0.5}, {x = 0, y = 0, z = 0}, 0, 1)
        t.frames(2)
        local bare = Engine.GraphicsDevice.drawCalls
        local shot = keep(Engine.RenderTexture(64, 64, 0))
        local calls = 0
        local function capture(source, cmd)
            calls = calls + 1
            cmd:Blit(source, Engine.RenderTargetId(shot))
        end
        settings.captureActions = capture
        t.frames(2)
        t.equal(calls, 2, "once a frame with " .. samples)
        local read = keep(Engine.Texture2D(64, 64))
        Engine.RenderTexture.active = shot
        read:ReadPixels({x = 0, y = 0, width = 64, height = 64}, 0, 0)
        Engine.RenderTexture.active = nil
        local centre, screen = read:GetPixel(32, 32), ScreenCapture.GetPixel(32, 32)
        t.equal(centre.r > 0.3 and centre.g > 0.3 and centre.b < 0.02, true,
                "the transparent quad over the opaque one: " .. tostring(centre))
        t.near({centre.r, centre.g, centre.b}, {screen.r, screen.g, screen.b}, 0.03, "as on the screen")
        t.near(read:GetPixel(2, 2), {r = 0, g = 0, b = 0, a = 1}, 0.02, "and the clear colour")
        settings.captureActions = nil
        t.frames(2)
        t.equal({calls, Engine.GraphicsDevice.drawCalls}, {2, bare}, "without actions the camera draws as before")
        clear()
    end
    RenderPipeline.asset.msaaSampleCount = 1
end)

t.case("every pass after the resolve draws into the resolved image", function()
    local extra = Shader.FromSource([[
#shader Test/Extra
#property _BaseColor color 1 1 1 1
#include "Core.glsl"
#pass
#tag LightMode Extra
#cull off
#vertex
layout(location = 0) in vec3 a_position;
void main() { gl_Position = WorldToClip(ObjectToWorldPosition(a_position)); }
#fragment
uniform vec4 _BaseColor;
out vec4 fragColor;
void main() { fragColor = _BaseColor; }
]], "extra.shader")
    local features = RenderPipeline.asset.rendererDataList[0].rendererFeatures
    local feature = keep(Engine.RenderObjectsFeature())
    feature.lightModeTag = "Extra"
    features:Add(feature)
    camera("eye")
    quad(flat, {r = 1, g = 0, b = 0, a = 1}, {x = 0, y = 0, z = 1}, 0, 10)
    quad(extra, {r = 0, g = 1, b = 0, a = 1}, {x = 0, y = 0, z = 0}, 0, 1)
    for _, samples in ipairs({1, 4}) do
        RenderPipeline.asset.msaaSampleCount = samples
        for _, event in ipairs({250, 510, 550, 600}) do
            feature.renderPassEvent = event
            t.frames(1)
            local where = samples .. " samples at " .. event
            t.near(ScreenCapture.GetPixel(32, 32), {r = 0, g = 1, b = 0, a = 1}, 0.02, "the extra quad with " .. where)
            t.near(ScreenCapture.GetPixel(4, 4), {r = 1, g = 0, b = 0, a = 1}, 0.02, "the scene around it with " .. where)
        end
    end
    features:Remove(feature)
    RenderPipeline.asset.msaaSampleCount = 1
    clear()
end)

t.run()
