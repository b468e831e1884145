local t = require "testing"
local U = CS.EngineUtil
local E = CS.Engine
local V = E.Vector3

t.case("sector meshes", function()
    local quarter = U.GenerateQuadrant(90, 2, 1, 0.5, 12)
    t.equal({quarter.vertexCount, #quarter.triangles}, {10, 48})
    t.near(quarter.vertices[0], {x = 0, y = -0.5, z = 0})
    t.near(quarter.vertices[1], {x = 0, y = -0.5, z = 2}, 1e-5)
    local circle = U.GenerateQuadrant(360, 1, 2, 0, 36)
    t.equal({circle.vertexCount, #circle.triangles, circle.vertices[0].y, circle.vertices[38].y}, {76, 432, 0, 2})
    t.equal(#U.GenerateQuadrant(720, 1, 2, 0, 36).triangles, 432)
    t.contains(t.log(function() t.equal(U.GenerateQuadrant(30, 1, 1, 0.5, 12), nil) end), "分块不足3个")
    t.contains(t.log(function() t.equal(U.GenerateQuadrant(0, 1, 1, 0.5, 12), nil) end), "小于等于0度的形状不存在")
end)

t.case("block copies fit both textures", function()
    local source, target = E.Texture2D(4, 4), E.Texture2D(3, 3)
    for x = 0, 3 do for y = 0, 3 do source:SetPixel(x, y, E.Color(x / 4, y / 4, 0, 1)) end end
    U.CopyTo(source, target, 1, 1, 0, 0, -1, -1, true)
    t.near({U.GetRGBA(target, 2, 2)}, {0.75, 0.75, 0, 1}, 0.01)
    t.near({U.GetRGBA(target, 0, 0)}, {0.25, 0.25, 0, 1}, 0.01)
    local before = {U.GetRGBA(target, 1, 1)}
    U.CopyTo(source, target, 9, 9, 0, 0, -1, -1, false)
    t.equal({U.GetRGBA(target, 1, 1)}, before)
    t.near({U.GetRGBAInterpolated(source, 0.5, 0.5)}, {0.375, 0.375, 0, 1}, 0.02)
end)

t.case("lit-material surfaces", function()
    local id = E.Shader.PropertyToID
    local shader = E.Shader.FromSource(table.concat({
        "#shader Test/Surface", "#pass", "#vertex", "void main() { gl_Position = vec4(0.0); }",
        "#fragment", "out lowp vec4 color;", "void main() { color = vec4(1.0); }"}, "\n"))
    local function material(values)
        local m = E.Material(shader)
        for name, value in pairs(values) do m:SetFloat(id(name), value) end
        return m
    end
    local clipped = material {_AlphaClip = 1, _Surface = 0, _QueueOffset = -2}
    U.SetupMaterialBlendMode(clipped, false)
    t.equal({clipped.renderQueue, clipped:GetTag("RenderType"), clipped:IsKeywordEnabled("_ALPHATEST_ON")},
            {2448, "TransparentCutout", true})
    t.equal({clipped:GetFloat(id("_SrcBlend")), clipped:GetFloat(id("_DstBlend")), clipped:GetFloat(id("_ZWrite"))},
            {1, 0, 1})
    local additive = material {_Surface = 1, _Blend = 2}
    U.SetupMaterialBlendMode(additive, false)
    t.equal({additive.renderQueue, additive:GetTag("RenderType"), additive:GetShaderPassEnabled("ShadowCaster")},
            {3000, "Transparent", false})
    t.equal({additive:GetFloat(id("_SrcBlend")), additive:GetFloat(id("_DstBlend"))}, {5, 1})
    local multiply = material {_Surface = 1, _Blend = 3}
    U.SetupMaterialBlendMode(multiply, true)
    t.equal({multiply:IsKeywordEnabled("_ALPHAMODULATE_ON"), multiply:GetShaderPassEnabled("ShadowCaster")}, {true, true})
    local plain = material {}
    local queue = plain.renderQueue
    U.SetupMaterialBlendMode(plain, false)
    t.equal(plain.renderQueue, queue)
    t.raises("material", U.SetupMaterialBlendMode, nil)

    local m = material {}
    U.SetVector4(m, id("_V"), 1, 2, 3, 4)
    t.equal({U.GetVector4(m, id("_V"))}, {1, 2, 3, 4})
    U.SetTextureOffset2(m, id("_MainTex"), 0.5, 0.25)
    local tween = U.DOOffsetX(m, 1, id("_MainTex"), 0.1, E.Ease.Linear)
    t.equal(tween ~= nil, true)
    t.frames(10)
    t.near(m:GetTextureOffset(id("_MainTex")), {x = 1, y = 0.25})
end)

t.case("camera stacks and culling masks", function()
    local function camera(name, depth)
        local o = E.SceneObject(name)
        local c = o:AddComponent(E.Camera)
        c.depth = depth
        return c
    end
    local base, high, low = camera("base", 0), camera("high", 5), camera("low", 1)
    U.AddCameraStack(base, high)
    U.AddCameraStack(base, low)
    U.AddCameraStack(base, low)
    t.equal({U.ContainsCameraStack(base, high), U.ContainsCameraStack(high, low)}, {true, false})
    local stack = E.CameraPipelineData.GetPipelineData(base).cameraStack
    t.equal({#stack, stack[0], stack[1]}, {2, low, high})
    U.AddCameraStack(high, base)
    t.equal(#E.CameraPipelineData.GetPipelineData(high).cameraStack, 0)
    t.equal(U.GetActiveBaseCamera(low), base)
    t.equal(U.GetActiveBaseCamera(base), base)
    t.equal(U.CameraStackSort(high, low), 1)
    U.RemoveCameraStackFromAllBaseCameras({low, base})
    t.equal({#stack, stack[0]}, {1, high})

    U.OnlyLayer(base, 3)
    t.equal(base.cullingMask, 8)
    U.AddLayer(base, 33)
    t.equal(base.cullingMask, 10)
    U.AllLayerExcept(base, 0)
    t.equal(base.cullingMask, -2)
    U.RemoveLayer(base, 1)
    t.equal(base.cullingMask, -4)
    U.AllLayer(base)
    t.equal(base.cullingMask, -1)
    for _, c in ipairs {base, high, low} do E.Object.Destroy(c.gameObject) end
end)

t.case("the main camera's motion between two questions", function()
    local U2 = CS.TransformUtil
    local o = E.SceneObject("main")
    o.tag = "MainCamera"
    local camera = o:AddComponent(E.Camera)
    t.equal(U2.IsMainCameraTweening(), true)
    t.equal(U2.IsMainCameraTweening(), false)
    o.transform.position = V(0.002, 0, 0)
    t.equal(U2.IsMainCameraTweening(), true)
    o.transform.eulerAngles = V(0, 0.0005, 0)
    t.equal(U2.IsMainCameraTweening(), false)
    camera.fieldOfView = camera.fieldOfView + 0.02
    t.equal({U2.IsMainCameraTweening(), U2.IsMainCameraTweening()}, {true, false})
    U2._tweenCamPosThreshold = 1
    o.transform.position = V(0.9, 0, 0)
    t.equal(U2.IsMainCameraTweening(), false)
    U2._tweenCamPosThreshold = 0.001
    o.tag = "Untagged"
    t.equal({U2.IsMainCameraTweening(), U2.IsMainCameraTweening()}, {true, false})
    E.Object.Destroy(o)
end)

t.run()
