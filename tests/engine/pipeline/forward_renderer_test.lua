-- options: --headless --screen 64x64
local t = require "testing"
local pixels = require "pixels"
local Engine = CS.Engine
local SceneObject, Shader, Material, Object = Engine.SceneObject, Engine.Shader, Engine.Material, Engine.Object
local ScreenCapture, RenderPipeline, CameraPipelineData = Engine.ScreenCapture, Engine.RenderPipeline,
    Engine.CameraPipelineData

local flat = Shader.FromSource([[
#shader Test/Flat
#property _BaseColor color 1 1 1 1
#include "Core.glsl"
#pass
#tag LightMode Forward
#cull off
]] .. pixels.place .. pixels.paint .. pixels.depthOnly, "flat.shader")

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
]] .. pixels.place .. pixels.paint, "glass.shader")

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
    local eye = pixels.camera(keep, name)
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
]] .. pixels.place .. pixels.paint, "extra.shader")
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

local pattern = Shader.FromSource([[
#shader Test/Checker
#property _Cells float 8
#include "Core.glsl"
#pass
#tag LightMode Forward
#cull off
]] .. pixels.placeLocal .. [[
#fragment
uniform float _Cells;
in vec2 v_local;
out vec4 fragColor;
void main() {
    vec2 cell = floor(v_local * _Cells);
    fragColor = vec4(vec3(mod(cell.x + cell.y, 2.0)), 1.0);
}
]] .. pixels.depthOnly, "checker.shader")

--- The mean difference between neighbouring pixels of a block of the screen: how sharp its detail is.
local function detail(x0, y0, x1, y1)
    local shot = ScreenCapture.CaptureScreenshotAsTexture()
    local sum, count = 0, 0
    for y = y0, y1 do
        for x = x0, x1 - 1 do
            sum = sum + math.abs(shot:GetPixel(x + 1, y).r - shot:GetPixel(x, y).r)
            count = count + 1
        end
    end
    Object.DestroyImmediate(shot)
    return sum / count
end

t.case("the stock renderer draws too, and resolves its samples when it reads them", function()
    -- Held past the cases' clearing, which destroys what they keep.
    local stock = Engine.StandardRendererData()
    RenderPipeline.asset.rendererDataList:Add(stock)
    for _, samples in ipairs({1, 4}) do
        RenderPipeline.asset.msaaSampleCount = samples
        local eye = camera("eye")
        local settings = CameraPipelineData.GetPipelineData(eye)
        settings.rendererIndex = 1
        settings.requiresDepthTexture = true
        quad(flat, {r = 0, g = 1, b = 0, a = 1}, {x = 0, y = 0, z = 0}, 0, 2)
        local seen
        RenderPipeline.renderObjects = function() seen = Shader.GetGlobalTexture("_CameraDepthTexture") end
        t.frames(1)
        RenderPipeline.renderObjects = nil
        t.near(ScreenCapture.GetPixel(32, 32), {r = 0, g = 1, b = 0, a = 1}, 0.02, "the quad with " .. samples)
        t.equal(seen ~= nil, true, "a depth texture with " .. samples)
        clear()
    end
    RenderPipeline.asset.rendererDataList:Remove(stock)
    Object.DestroyImmediate(stock)
    RenderPipeline.asset.msaaSampleCount = 1
end)

t.case("a camera whose renderer asset is destroyed while listed draws with the default one", function()
    local stock = Engine.StandardRendererData()
    local list = RenderPipeline.asset.rendererDataList
    list:Add(stock)
    local eye = camera("eye")
    CameraPipelineData.GetPipelineData(eye).rendererIndex = 1
    local shown = quad(flat, {r = 0, g = 1, b = 0, a = 1}, {x = 0, y = 0, z = 0}, 0, 2)
    t.frames(1)
    t.near(ScreenCapture.GetPixel(32, 32), {r = 0, g = 1, b = 0, a = 1}, 0.02, "drawn by the stock renderer")
    Object.DestroyImmediate(stock)
    shown:GetComponent(Engine.MeshRenderer).sharedMaterial.color = {r = 1, g = 0, b = 0, a = 1}
    t.frames(1)
    t.near(ScreenCapture.GetPixel(32, 32), {r = 1, g = 0, b = 0, a = 1}, 0.02, "then by the default renderer")
    list:Remove(stock)
    clear()
end)

t.case("a multisampled depth is copied into the depth attachment's resolve texture", function()
    -- Only a copy sees what has no "DepthOnly" pass; a depth prepass would not draw it.
    local forwardOnly = Shader.FromSource([[
#shader Test/ForwardOnly
#include "Core.glsl"
#pass
#tag LightMode Forward
#cull off
]] .. pixels.place .. pixels.white, "forward_only.shader")
    RenderPipeline.asset.msaaSampleCount = 4
    local eye = camera("eye")
    CameraPipelineData.GetPipelineData(eye).requiresDepthTexture = true
    quad(forwardOnly, {r = 1, g = 1, b = 1, a = 1}, {x = 0, y = 0, z = 0}, 0, 2)
    local depth = keep(Engine.RenderTexture(64, 64, 0, Engine.RenderTextureFormat.ARGBFloat))
    local name
    RenderPipeline.renderObjects = function()
        local texture = Shader.GetGlobalTexture("_CameraDepthTexture")
        name = texture.name
        Engine.Graphics.Blit(texture, depth)
    end
    t.frames(1)
    RenderPipeline.renderObjects = nil
    t.equal(name, "_CameraDepthAttachment_resolved", "the copy writes the resolve texture")
    local read = keep(Engine.Texture2D(64, 64))
    Engine.RenderTexture.active = depth
    read:ReadPixels({x = 0, y = 0, width = 64, height = 64}, 0, 0)
    Engine.RenderTexture.active = nil
    local near, far = read:GetPixel(32, 32).r, read:GetPixel(1, 1).r
    t.equal(near < far and far > 0.99, true, "the copy holds the quad: " .. near .. ", " .. far)
    RenderPipeline.asset.msaaSampleCount = 1
    clear()
end)

t.case("the renderer asset's stencil test applies to the opaque and transparent objects", function()
    local data = RenderPipeline.asset.rendererDataList[0]
    camera("eye")
    quad(flat, {r = 1, g = 0, b = 0, a = 1}, {x = 0, y = 0, z = 0}, 0, 2)
    quad(glass, {r = 0, g = 0, b = 1, a = 0.5}, {x = 0, y = 0, z = -1}, 0, 1)
    t.frames(1)
    t.equal(ScreenCapture.GetPixel(32, 32).b > 0.3, true, "both drawn without a test")
    data.defaultStencilState = {overrideStencilState = true, stencilCompareFunction = Engine.CompareFunction.Never}
    t.frames(1)
    t.near(ScreenCapture.GetPixel(32, 32), {r = 0, g = 0, b = 0, a = 1}, 0.02, "a test that never passes hides them")
    data.defaultStencilState = {}
    t.frames(1)
    t.equal(ScreenCapture.GetPixel(32, 32).r > 0.3, true, "and they come back")
    clear()
end)

t.case("the opaque copy is made smaller as the pipeline asks", function()
    local eye = camera("eye")
    CameraPipelineData.GetPipelineData(eye).requiresColorTexture = true
    quad(flat, {r = 1, g = 0.5, b = 0, a = 1}, {x = 0, y = 0, z = 0}, 0, 10)
    for _, case in ipairs({{Engine.Downsampling.None, 64}, {Engine.Downsampling.Bilinear2x, 32},
                           {Engine.Downsampling.Box4x, 16}, {Engine.Downsampling.Bilinear4x, 16}}) do
        RenderPipeline.asset.opaqueDownsampling = case[1]
        local size, copy
        RenderPipeline.renderObjects = function()
            local opaque = Shader.GetGlobalTexture("_CameraOpaqueTexture")
            size = opaque.width
            copy = keep(Engine.RenderTexture(4, 4, 0))
            Engine.Graphics.Blit(opaque, copy)
        end
        t.frames(1)
        RenderPipeline.renderObjects = nil
        t.equal(size, case[2], "the size by method " .. case[1])
        local read = keep(Engine.Texture2D(4, 4))
        Engine.RenderTexture.active = copy
        read:ReadPixels({x = 0, y = 0, width = 4, height = 4}, 0, 0)
        Engine.RenderTexture.active = nil
        t.near(read:GetPixel(2, 2), {r = 1, g = 0.5, b = 0, a = 1}, 0.02, "the colours by method " .. case[1])
    end
    RenderPipeline.asset.opaqueDownsampling = Engine.Downsampling.None
    clear()
end)

t.case("the final blit encodes sRGB for a display that asks it to", function()
    local eye = camera("eye")
    CameraPipelineData.GetPipelineData(eye).requiresColorTexture = true
    quad(flat, {r = 0.5, g = 0.5, b = 0.5, a = 1}, {x = 0, y = 0, z = 0}, 0, 10)
    t.frames(1)
    local plain = ScreenCapture.GetPixel(32, 32).r
    Engine.GraphicsDevice.requiresSrgbBlitToBackbuffer = true
    t.frames(1)
    local encoded = ScreenCapture.GetPixel(32, 32).r
    Engine.GraphicsDevice.requiresSrgbBlitToBackbuffer = false
    t.near(plain, 0.5, 0.02, "the screen encodes by itself")
    t.equal(encoded > plain + 0.1, true, "encoded once more by the blit: " .. encoded)
    clear()
end)

t.case("post-processing blurs what a volume's depth of field puts out of focus, also under an overlay", function()
    local eye = camera("eye")
    eye.farClipPlane = 200
    local settings = CameraPipelineData.GetPipelineData(eye)
    settings.requiresDepthTexture = true
    -- In focus at 5 m on the left; 100 m away on the right.
    local near = quad(pattern, {r = 1, g = 1, b = 1, a = 1}, {x = -1.1, y = 0, z = 0}, 0, 2)
    local far = quad(pattern, {r = 1, g = 1, b = 1, a = 1}, {x = 19, y = 0, z = 80}, 0, 34)
    far:GetComponent(Engine.MeshRenderer).sharedMaterial:SetFloat("_Cells", 6)
    local volumeObject = keep(SceneObject("volume"))
    local volume = volumeObject:AddComponent(Engine.Volume)
    volume.profile = keep(Engine.VolumeProfile())
    local dof = volume.profile:Add(Engine.DepthOfField)
    dof.focusDistance = 5
    dof.focalLength = 100
    dof.aperture = 1
    t.frames(1)
    local sharpNear, sharpFar = detail(8, 24, 24, 40), detail(36, 26, 52, 38)
    settings.renderPostProcessing = true
    t.frames(1)
    local nearAfter, farAfter = detail(8, 24, 24, 40), detail(36, 26, 52, 38)
    t.near(nearAfter, sharpNear, 0.03, "the focus stays sharp")
    t.equal(farAfter < sharpFar * 0.6, true, "the far checker blurs: " .. sharpFar .. " to " .. farAfter)
    -- A camera that is not the last of its stack post-processes before the overlay draws over it.
    local overlay = camera("overlay", 1)
    overlay.cullingMask = 1 << 8
    CameraPipelineData.GetPipelineData(overlay).renderType = Engine.CameraRenderType.Overlay
    settings.cameraStack:Add(overlay)
    t.frames(1)
    t.equal(detail(36, 26, 52, 38) < sharpFar * 0.6, true, "blurred under the overlay too")
    volume.enabled = false
    t.frames(1)
    t.near(detail(36, 26, 52, 38), sharpFar, 0.03, "without the volume, sharp again")
    clear()
end)

t.run()
