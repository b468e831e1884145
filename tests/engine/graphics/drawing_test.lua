-- options: --headless --screen 64x64
local t = require "testing"
local pixels = require "pixels"
local Engine = CS.Engine
local SceneObject, Camera, Shader, Material, GL = Engine.SceneObject, Engine.Camera, Engine.Shader, Engine.Material,
    Engine.GL
local ScreenCapture, RenderPipeline, Object = Engine.ScreenCapture, Engine.RenderPipeline, Engine.Object

local function camera()
    local object = SceneObject("eye")
    object.transform.position = {x = 0, y = 0, z = -5}
    local eye = object:AddComponent(Camera)
    eye.clearFlags = Engine.CameraClearFlags.SolidColor
    eye.backgroundColor = {r = 0, g = 0, b = 0, a = 1}
    return object
end

t.case("immediate drawing in a camera's callback lands in its image, in pixel coordinates", function()
    local eye = camera()
    local drawn = 0
    RenderPipeline.renderObjects = function()
        GL.PushMatrix()
        GL.LoadPixelMatrix()
        GL.Begin(GL.QUADS)
        GL.Color({r = 1, g = 1, b = 0, a = 1})
        GL.Vertex3(0, 0, 0)
        GL.Vertex3(0, 32, 0)
        GL.Vertex3(32, 32, 0)
        GL.Vertex3(32, 0, 0)
        GL.End()
        GL.PopMatrix()
        drawn = drawn + 1
    end
    t.frames(1)
    RenderPipeline.renderObjects = nil
    t.equal(drawn > 0, true)
    t.near(ScreenCapture.GetPixel(10, 10), {r = 1, g = 1, b = 0, a = 1}, 0.01, "inside the quad")
    t.near(ScreenCapture.GetPixel(50, 50), {r = 0, g = 0, b = 0, a = 1}, 0.01, "outside it")
    t.raises("GL.Begin takes", GL.Begin, 3)
    Object.DestroyImmediate(eye)
end)

t.case("a shader that does not compile names its file and line, and draws in magenta", function()
    local eye = camera()
    local broken = Shader.FromSource([[
#shader Test/Broken
#include "Core.glsl"
#pass
#tag LightMode Forward
]] .. pixels.place .. [[
#fragment
out vec4 fragColor;
void main() {
    fragColor = undefinedThing;
}
]], "broken.shader")
    local quad = Engine.Primitives.Create(Engine.PrimitiveType.Quad)
    quad.transform.localScale = {x = 4, y = 4, z = 1}
    local material = Material(broken)
    quad:GetComponent(Engine.MeshRenderer).sharedMaterial = material
    local text = t.log(function() t.frames(1) end)
    t.contains(text, "broken.shader:11: ")
    t.contains(text, "undefinedThing")
    t.near(ScreenCapture.GetPixel(32, 32), {r = 1, g = 0, b = 1, a = 1}, 0.01, "the error colour")
    t.equal(broken.isSupported, false)
    for _, object in ipairs({eye, quad, material, broken}) do Object.DestroyImmediate(object) end
end)

t.case("a shader or compute shader that is let go, not destroyed, takes its programs with it", function()
    local eye = camera()
    local quad = Engine.Primitives.Create(Engine.PrimitiveType.Quad)
    quad.transform.localScale = {x = 4, y = 4, z = 1}
    local renderer = quad:GetComponent(Engine.MeshRenderer)
    local unlit = Material(Shader.Find("Morvane/Unlit"))
    renderer.sharedMaterial = unlit
    local buffer = Engine.ComputeBuffer(4, 4)

    -- Each is made, used once and dropped, as a scene's loaded shaders are when the scene goes.
    local function drawWithOwnShader(value)
        local own = Material(Shader.FromSource([[
#shader Test/Own
#include "Core.glsl"
#pass
#tag LightMode Forward
]] .. pixels.place .. [[
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(0.0, ]] .. value .. [[.0, 0.0, 1.0); }
]], "own.shader"))
        renderer.sharedMaterial = own
        t.frames(1)
        t.near(ScreenCapture.GetPixel(32, 32), {r = 0, g = value, b = 0, a = 1}, 0.01, "drawn with its own program")
        renderer.sharedMaterial = unlit
    end
    local function dispatchOwnKernel(value)
        local kernels = Engine.ComputeShader.FromSource([[
#pragma kernel Fill
layout(local_size_x = 4) in;
layout(std430, binding = 0) buffer Values { uint values[]; };
void main() { values[gl_GlobalInvocationID.x] = ]] .. value .. [[u; }
]], "fill.compute")
        kernels:SetBuffer("Values", buffer)
        kernels:Dispatch(kernels:FindKernel("Fill"), 1, 1, 1)
        t.equal(buffer:GetData(), string.pack("<I4I4I4I4", value, value, value, value), "its own program ran")
    end
    -- The first use may make what the device shares between shaders; a second shader must add nothing that stays.
    -- The second is made once the first has gone, so it may be given the first one's memory.
    local function liveAfter(use, value)
        use(value)
        t.settle()
        return Engine.GraphicsDevice.liveObjects
    end
    for _, case in ipairs({{"shader", drawWithOwnShader}, {"compute shader", dispatchOwnKernel}}) do
        local first = liveAfter(case[2], 1)
        t.equal(liveAfter(case[2], 0), first, "after a second " .. case[1])
    end
    for _, object in ipairs({eye, quad, unlit}) do Object.DestroyImmediate(object) end
    buffer:Release()
end)

t.case("render textures of each kind draw and read back, and the pool lends them again", function()
    local eye = camera()
    local cam = eye:GetComponent(Camera)
    local quad = Engine.Primitives.Create(Engine.PrimitiveType.Quad)
    quad.transform.localScale = {x = 10, y = 10, z = 1}
    local unlit = Material(Shader.Find("Morvane/Unlit"))
    unlit.color = {r = 0.25, g = 0.5, b = 1, a = 1}
    quad:GetComponent(Engine.MeshRenderer).sharedMaterial = unlit
    local read = Engine.Texture2D(8, 8)
    for _, case in ipairs({{Engine.RenderTextureFormat.ARGB32, 1}, {Engine.RenderTextureFormat.ARGBHalf, 1},
                           {Engine.RenderTextureFormat.ARGBFloat, 1}, {Engine.RenderTextureFormat.ARGB32, 4}}) do
        local target = Engine.RenderTexture.GetTemporary(8, 8, 24, case[1], Engine.RenderTextureReadWrite.Default,
                                                         case[2])
        cam.targetTexture = target
        t.frames(1)
        Engine.RenderTexture.active = target
        read:ReadPixels({x = 0, y = 0, width = 8, height = 8}, 0, 0)
        Engine.RenderTexture.active = nil
        local linear = case[1] ~= Engine.RenderTextureFormat.ARGB32
        -- A linear target holds the linear colour; an sRGB one holds the colour as given.
        local expected = linear and Engine.Color(0.25, 0.5, 1, 1).linear or Engine.Color(0.25, 0.5, 1, 1)
        t.near(read:GetPixel(4, 4), {r = expected.r, g = expected.g, b = expected.b, a = 1}, 0.02,
               tostring(case[1]) .. " with " .. case[2] .. " samples")
        cam.targetTexture = nil
        Engine.RenderTexture.ReleaseTemporary(target)
        t.equal(Engine.RenderTexture.GetTemporary(8, 8, 24, case[1], Engine.RenderTextureReadWrite.Default, case[2]),
                target, "lent again")
        Engine.RenderTexture.ReleaseTemporary(target)
    end
    for _, object in ipairs({eye, quad, unlit, read}) do Object.DestroyImmediate(object) end
end)

t.case("a texture's block goes to the device alone, and the rest stays as it was sent", function()
    local source = Engine.Texture2D(8, 8, Engine.TextureFormat.RGBA32, false, true)
    local red, green = {r = 1, g = 0, b = 0, a = 1}, {r = 0, g = 1, b = 0, a = 1}
    for x = 0, 7 do
        for y = 0, 7 do source:SetPixel(x, y, red) end
    end
    source:Apply()
    for x = 0, 7 do
        for y = 0, 7 do source:SetPixel(x, y, green) end
    end
    local before = source.updateCount
    source:Apply(2, 3, 3, 2)
    t.equal(source.updateCount, before + 1)
    t.raises("does not lie inside", function() source:Apply(6, 0, 3, 1) end)
    local target = Engine.RenderTexture.GetTemporary(8, 8, 0)
    Engine.Graphics.Blit(source, target)
    local read = Engine.Texture2D(8, 8, Engine.TextureFormat.RGBA32, false, true)
    Engine.RenderTexture.active = target
    read:ReadPixels({x = 0, y = 0, width = 8, height = 8}, 0, 0)
    Engine.RenderTexture.active = nil
    Engine.RenderTexture.ReleaseTemporary(target)
    for x = 0, 7 do
        for y = 0, 7 do
            local inside = x >= 2 and x < 5 and y >= 3 and y < 5
            t.near(read:GetPixel(x, y), inside and green or red, 0.02, ("texel %d, %d"):format(x, y))
        end
    end
    for _, object in ipairs({source, read}) do Object.DestroyImmediate(object) end
end)

t.run()
