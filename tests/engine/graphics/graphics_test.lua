local t = require "testing"
local Engine = CS.Engine
local Texture2D, Mesh, Shader, Material, Camera = Engine.Texture2D, Engine.Mesh, Engine.Shader, Engine.Material,
    Engine.Camera
local Format, Wrap = Engine.TextureFormat, Engine.TextureWrapMode

t.case("pixels follow the wrap mode, and sampling blends the four nearest", function()
    local texture = Texture2D(2, 2)
    texture:SetPixels({{r = 1, g = 0, b = 0, a = 1}, {r = 0, g = 1, b = 0, a = 1},
                       {r = 0, g = 0, b = 1, a = 1}, {r = 1, g = 1, b = 1, a = 1}})
    t.near(texture:GetPixel(2, 0), {r = 1, g = 0, b = 0, a = 1}, 1e-6, "repeat")
    texture.wrapMode = Wrap.Clamp
    t.near(texture:GetPixel(5, -3), {r = 0, g = 1, b = 0, a = 1}, 1e-6, "clamp")
    texture.wrapMode = Wrap.Mirror
    t.near(texture:GetPixel(-1, 0), {r = 1, g = 0, b = 0, a = 1}, 1e-6, "mirror")
    t.near(texture:GetPixel(2, 1), {r = 1, g = 1, b = 1, a = 1}, 1e-6, "mirror")
    texture.wrapMode = Wrap.Clamp
    t.near(texture:GetPixelBilinear(0.5, 0.5), {r = 0.5, g = 0.5, b = 0.5, a = 1}, 1e-6)
    t.near(texture:GetPixelBilinear(0.25, 0.25), {r = 1, g = 0, b = 0, a = 1}, 1e-6, "a pixel's centre")
    t.raises("does not lie inside", texture.GetPixels, texture, 1, 1, 2, 1)
    t.raises("4 pixels, but 3", texture.SetPixels, texture, {{}, {}, {}})
end)

t.case("each format keeps what it can and reads back the rest as documented", function()
    local cases = {
        {Format.RGBA32, {r = 0.2, g = 0.4, b = 0.6, a = 0.8}, {r = 51 / 255, g = 102 / 255, b = 153 / 255, a = 204 / 255},
         {r = 0, g = 0, b = 0, a = 0}},
        {Format.RGB24, {r = 0.2, g = 0.4, b = 0.6, a = 0.8}, {r = 51 / 255, g = 102 / 255, b = 153 / 255, a = 1},
         {r = 0, g = 0, b = 0, a = 1}},
        {Format.Alpha8, {r = 0.2, g = 0.4, b = 0.6, a = 0.8}, {r = 1, g = 1, b = 1, a = 204 / 255},
         {r = 1, g = 1, b = 1, a = 0}},
        {Format.R8, {r = 0.2, g = 0.4, b = 0.6, a = 0.8}, {r = 51 / 255, g = 0, b = 0, a = 1}, {r = 0, g = 0, b = 0, a = 1}},
        {Format.RHalf, {r = -2.5, g = 0.4}, {r = -2.5, g = 0, b = 0, a = 1}, {r = 0, g = 0, b = 0, a = 1}},
        {Format.RGBAHalf, {r = 1000, g = 0.5, b = -1, a = 3}, {r = 1000, g = 0.5, b = -1, a = 3},
         {r = 0, g = 0, b = 0, a = 0}},
        {Format.RFloat, {r = 1e-7}, {r = 1e-7, g = 0, b = 0, a = 1}, {r = 0, g = 0, b = 0, a = 1}},
        {Format.RGBAFloat, {r = 7, g = -8, b = 9, a = 0.1}, {r = 7, g = -8, b = 9, a = 0.1}, {r = 0, g = 0, b = 0, a = 0}},
    }
    for _, case in ipairs(cases) do
        local texture = Texture2D(3, 1, case[1])
        texture:SetPixel(1, 0, case[2])
        t.near(texture:GetPixel(1, 0), case[3], 1e-6, tostring(case[1]))
        t.near(texture:GetPixel(0, 0), case[4], 1e-6, "zero at first")
    end
    local raw = Texture2D(2, 1, Format.RGBA32)
    raw:LoadRawTextureData("\1\2\3\4\5\6\7\8")
    local second = raw:GetPixels32()[1]
    t.equal({second.r, second.g, second.b, second.a}, {5, 6, 7, 8})
    t.raises("takes 8 bytes", raw.LoadRawTextureData, raw, "\1")
    t.raises("pixels a side", Texture2D, 0, 4)
    t.raises("pixels a side", Texture2D, 16385, 1)
    t.raises("more than 1 GB", Texture2D, 16384, 16384, Format.RGBAFloat)
end)

t.case("PNG files go round, bottom row first, and damaged ones change nothing", function()
    local texture = Texture2D(3, 2)
    texture:SetPixel(0, 0, {r = 1, g = 0, b = 0, a = 1})
    texture:SetPixel(2, 1, {r = 0, g = 0, b = 1, a = 0.5})
    local file = texture:EncodeToPNG()
    t.equal(file:sub(2, 4), "PNG")
    local copy = Texture2D(1, 1)
    t.equal(copy:LoadImage(file), true)
    t.equal({copy.width, copy.height, copy.format}, {3, 2, Format.RGBA32})
    t.equal(t.table(copy:GetPixels32()), t.table(texture:GetPixels32()))

    local before = copy.updateCount
    t.log(function()
        t.equal(copy:LoadImage(file:sub(1, #file - 20)), false)
        t.equal(copy:LoadImage("not an image at all"), false)
    end)
    t.equal({copy.width, copy.height, copy.updateCount}, {3, 2, before})
end)

t.case("a mesh checks its channels and indices, and keeps its sub-meshes apart", function()
    local mesh = Mesh()
    mesh.vertices = {{x = 0, y = 0, z = 0}, {x = 0, y = 1, z = 0}, {x = 1, y = 0, z = 0}, {x = 1, y = 1, z = 2}}
    t.near(mesh.bounds.center, {x = 0.5, y = 0.5, z = 1})
    t.raises("4 vertices, but 1 normals", function() mesh.normals = {{x = 0, y = 0, z = 1}} end)
    mesh.subMeshCount = 2
    mesh:SetTriangles({0, 1, 2}, 0)
    mesh:SetIndices({1, 3}, Engine.MeshTopology.Lines, 1)
    t.equal({mesh:GetIndexStart(1), mesh:GetIndexCount(1), mesh:GetTopology(1)}, {3, 2, Engine.MeshTopology.Lines})
    t.equal(t.table(mesh.triangles), {0, 1, 2})
    t.raises("names no vertex", mesh.SetTriangles, mesh, {0, 1, 4}, 0)
    t.raises("multiple of 3", mesh.SetTriangles, mesh, {0, 1}, 0)
    t.raises("no sub-mesh 2", mesh.SetTriangles, mesh, {0, 1, 2}, 2)
    t.raises("sub-meshes name 4 vertices", function() mesh.vertices = {{x = 0}} end)

    mesh:RecalculateNormals()
    t.near(mesh.normals[0], {x = 0, y = 0, z = -1}, 1e-6, "clockwise seen from -z faces -z")
    mesh.uv = {{x = 0, y = 0}, {x = 0, y = 1}, {x = 1, y = 0}, {x = 1, y = 1}}
    mesh:RecalculateTangents()
    t.near(mesh.tangents[0], {x = 1, y = 0, z = 0, w = -1}, 1e-6, "cross(normal, tangent) * w runs along v")
    mesh:Clear()
    t.equal({mesh.vertexCount, mesh.subMeshCount, #mesh.normals}, {0, 1, 0})
end)

t.case("the primitives are closed, face outward and have their sizes", function()
    for _, case in ipairs({{"Cube", 1, 1}, {"Sphere", 1, 1}, {"Cylinder", 1, 2}, {"Capsule", 1, 2}}) do
        local mesh = Engine.Primitives.GetMesh(Engine.PrimitiveType[case[1]])
        t.near(mesh.bounds.size, {x = case[2], y = case[3], z = case[2]}, 1e-5, case[1])
        local vertices, triangles = mesh.vertices, mesh.triangles
        for i = 0, #triangles - 1, 3 do
            local a, b, c = vertices[triangles[i]], vertices[triangles[i + 1]], vertices[triangles[i + 2]]
            local face = Engine.Vector3.Cross(b - a, c - a)
            local centre = (a + b + c) / 3
            if Engine.Vector3.Dot(face, centre) < -1e-6 then
                error(case[1] .. ": triangle " .. i // 3 .. " faces inward")
            end
        end
    end
end)

local source = [[
#shader Test/Two
#property _Tint color 1 0.5 0 1
#property _Strength float 2
#property _Ramp texture black
#queue Transparent+5
#tag RenderType Transparent
#pass Forward
#tag LightMode Forward
#blend srcalpha oneminussrcalpha
#zwrite off
#keywords _ FANCY
#vertex
void main() { gl_Position = vec4(0.0); }
#fragment
out vec4 color;
void main() { color = vec4(1.0); }
#pass
#tag LightMode ShadowCaster
#vertex
void main() { gl_Position = vec4(0.0); }
#fragment
void main() {}
]]

t.case("a shader file gives its passes, tags and property defaults to materials", function()
    local shader = Shader.FromSource(source, "two.shader")
    t.equal({shader.name, shader.passCount, shader.renderQueue, shader.isSupported}, {"Test/Two", 2, 3005, true})
    t.equal(Shader.Find("Test/Two"), shader)
    local material = Material(shader)
    t.near(material:GetColor("_Tint"), {r = 1, g = 0.5, b = 0, a = 1})
    t.equal({material:GetFloat("_Strength"), material:GetTexture("_Ramp"), material.renderQueue},
            {2, Texture2D.blackTexture, 3005})
    t.equal({material:GetTag("RenderType"), material:GetTag("Missing", "none")}, {"Transparent", "none"})
    t.equal({material:FindPass("ShadowCaster"), material:FindPass("DepthOnly")}, {1, -1})
    material:SetShaderPassEnabled("ShadowCaster", false)
    t.equal(material:GetShaderPassEnabled("ShadowCaster"), false)
    t.raises("no pass 2", material.SetPass, material, 2)

    for _, bad in ipairs({
        {"#shader A\n#pass\n#vertex\nvoid main(){}\n#fragment\nvoid main(){}\n#cull sideways\n", "two.shader:7: #cull"},
        {"#shader A\n#wobble 3\n", "two.shader:2: unknown directive #wobble"},
        {"#shader A\n#property _X colour 1\n", "two.shader:2: unknown property type"},
        {"#shader A\n#include \"nowhere.glsl\"\n", "two.shader:2: no include file"},
        {"#shader A\n", "has no #pass"},
    }) do
        t.raises(bad[2], Shader.FromSource, bad[1], "two.shader")
    end
    t.equal(Shader.Find("Morvane/Lit").passCount >= 1, true)
    t.equal(Shader.Find("Nobody/Here"), nil)
end)

t.case("materials share values until one changes, and copies keep their own", function()
    local original = Material(Shader.Find("Morvane/Lit"))
    original.color = {r = 0.5, g = 0.5, b = 0.5, a = 1}
    original:EnableKeyword("_ALPHATEST_ON")
    original.mainTextureScale = {x = 2, y = 3}
    local copy = Material(original)
    copy.color = {r = 1, g = 0, b = 0, a = 1}
    copy:DisableKeyword("_ALPHATEST_ON")
    t.near(original.color, {r = 0.5, g = 0.5, b = 0.5, a = 1})
    t.equal({original:IsKeywordEnabled("_ALPHATEST_ON"), copy:IsKeywordEnabled("_ALPHATEST_ON")}, {true, false})
    t.near(copy:GetVector("_BaseMap_ST"), {x = 2, y = 3, z = 0, w = 0})
    t.equal(t.table(original.shaderKeywords), {"_ALPHATEST_ON"})
    t.equal(Shader.PropertyToID("_BaseColor"), Shader.PropertyToID("_BaseColor"))
    t.raises("no property has the id", Shader.IDToName, -4)

    Shader.SetGlobalVector("_Wind", {x = 1, y = 2, z = 3, w = 4})
    t.near(Shader.GetGlobalVector("_Wind"), {x = 1, y = 2, z = 3, w = 4})
    t.equal(Shader.GetGlobalFloat("_NeverSet"), 0)
end)

t.case("a camera's conversions go back and forth and its rays leave the near plane", function()
    local object = Engine.SceneObject("eye")
    object.transform.position = {x = 1, y = 2, z = -10}
    local camera = object:AddComponent(Camera)
    camera.rect = {x = 0, y = 0, width = 0.5, height = 1}
    local world = {x = 2, y = 1, z = 5}
    local viewport = camera:WorldToViewportPoint(world)
    t.near(viewport.z, 15, 1e-4, "the distance in front")
    t.near(camera:ViewportToWorldPoint(viewport), world, 1e-3)
    t.near(camera:ScreenToWorldPoint(camera:WorldToScreenPoint(world)), world, 1e-3)
    t.near(camera:WorldToViewportPoint({x = 1, y = 2, z = 0}), {x = 0.5, y = 0.5, z = 10}, 1e-4)
    local ray = camera:ViewportPointToRay({x = 0.5, y = 0.5, z = 0})
    t.near(ray.origin, {x = 1, y = 2, z = -10 + camera.nearClipPlane}, 1e-4)
    t.near(ray.direction, {x = 0, y = 0, z = 1}, 1e-5)
    camera.aspect = 2
    t.near(camera.aspect, 2)
    camera:ResetAspect()
    t.near(camera.aspect, camera.pixelWidth / camera.pixelHeight, 1e-5)
    camera.orthographic = true
    t.near(camera:WorldToViewportPoint({x = 1, y = 2 + camera.orthographicSize, z = 3}).y, 1, 1e-5)
    t.equal(#camera:CalculateFrustumPlanes(), 6)
end)

t.run()
