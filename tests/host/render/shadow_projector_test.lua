-- options: --headless --screen 64x64
-- package: fixtures/layers
local t = require "testing"
local pixels = require "pixels"
local Engine = CS.Engine
local SceneObject, Camera, Shader, Material = Engine.SceneObject, Engine.Camera, Engine.Shader, Engine.Material
local ScreenCapture, RenderPipeline = Engine.ScreenCapture, Engine.RenderPipeline
local Quality = CS.ShadowProjectorQuality
local CASTER, HIDE = 8, 10
-- A quarter of the light, in the sRGB of the screen.
local SHADE = 0.537

local flat = Shader.FromSource([[
#shader Test/Flat
#property _BaseColor color 1 1 1 1
#include "Core.glsl"
#pass
#tag LightMode Forward
#cull off
]] .. pixels.place .. pixels.paint .. [[
#pass
#tag LightMode MainForward
]] .. pixels.place .. pixels.white, "flat.shader")

-- Darkens what receives by the coverage of the shadow texture where the projector's matrix puts it.
local receive = Shader.FromSource([[
#shader Test/ShadowReceive
#include "Core.glsl"
#pass
#cull off
#zwrite off
#blend srcalpha oneminussrcalpha
#offset -1 -1
#vertex
layout(location = 0) in vec3 a_position;
uniform mat4 _ShadowProjectorMatrix;
out vec4 v_shadow;
void main() {
    vec3 world = ObjectToWorldPosition(a_position);
    v_shadow = _ShadowProjectorMatrix * vec4(world, 1.0);
    gl_Position = WorldToClip(world);
}
#fragment
uniform sampler2D _ShadowTex;
in vec4 v_shadow;
out vec4 fragColor;
void main() {
    vec3 uvz = v_shadow.xyz / v_shadow.w;
    if (any(lessThan(uvz.xy, vec2(0.0))) || any(greaterThan(uvz.xy, vec2(1.0))) || uvz.z < 0.0) discard;
    fragColor = vec4(0.0, 0.0, 0.0, 0.75 * texture(_ShadowTex, uvz.xy).a);
}
]], "receive.shader")

local keep, clear = t.keeper()
local features = RenderPipeline.asset.rendererDataList[0].rendererFeatures

local function object(kind, position, scale, layer)
    local made = keep(Engine.Primitives.Create(kind))
    made.transform.position = position
    made.transform.localScale = {x = scale, y = scale, z = scale}
    made.layer = layer or 0
    made:GetComponent(Engine.MeshRenderer).sharedMaterial = keep(Material(flat))
    return made
end

--- A top-down camera over a white ground, a cube on the caster layer above the origin, and the projector whose light
--- falls at 45 degrees toward +z: the shadow lies 2 units toward +z of the cube, which the camera does not see.
local function scene()
    local eye = keep(SceneObject("eye"))
    eye.transform.position = {x = 0, y = 10, z = 0}
    eye.transform.eulerAngles = {x = 90, y = 0, z = 0}
    local camera = eye:AddComponent(Camera)
    camera.orthographic = true
    camera.orthographicSize = 5
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = {r = 0, g = 0, b = 0, a = 1}
    camera.cullingMask = ~((1 << CASTER) | (1 << HIDE))
    local ground = object(Engine.PrimitiveType.Quad, {x = 0, y = 0, z = 0}, 20)
    ground.transform.eulerAngles = {x = 90, y = 0, z = 0}
    local cube = object(Engine.PrimitiveType.Cube, {x = 0, y = 2, z = 0}, 1, CASTER)
    local holder = keep(SceneObject("shadow"))
    holder:SetActive(false)
    holder.transform.eulerAngles = {x = 45, y = 0, z = 0}
    local light = holder:AddComponent(Camera)
    local projector = holder:AddComponent(Engine.Projector)
    projector.orthographic = true
    projector.material = keep(Material(receive))
    local shadow = holder:AddComponent(CS.ShadowProjector)
    shadow.lightCamera = light
    holder:SetActive(true)
    return {shadow = shadow, light = light, cube = cube, projector = projector}
end

--- The ground's brightness at a world point of the plane y = 0.
local function ground(x, z) return ScreenCapture.GetPixel(32 + math.floor(x * 6.4), 32 + math.floor(z * 6.4)).r end

local function with(body)
    local feature = CS.ShadowProjectorRenderFeature()
    features:Add(feature)
    local ok, problem = pcall(body)
    features:Remove(feature)
    CS.ShadowProjector.Quality = Quality.HIGH
    clear()
    if not ok then error(problem, 0) end
end

t.case("a projector shadow falls where the light camera fitted around the casters puts it", function()
    with(function()
        local s = scene()
        t.equal({s.light.orthographic, s.light.depth, s.light.cullingMask, CS.ShadowProjector.Ins},
                {true, -100, (1 << 8) | (1 << 9) | (1 << 10), s.shadow}, "the light camera after waking")
        t.frames(1)
        t.near(ground(0, 0), 1, 0.02, "no shadow without casters")
        s.shadow:AddRendererGroup(s.cube.transform, {s.cube:GetComponent(Engine.MeshRenderer)})
        t.frames(2)
        t.near(ground(0, 2), SHADE, 0.05, "the shadow 2 units along the light from the cube")
        t.near(ground(0, 0), 1, 0.02, "straight below the cube is lit")
        t.near(ground(0, -2), 1, 0.02, "and behind it")
        t.near(ground(2, 2), 1, 0.02, "and beside the shadow")
        t.near(s.light.transform.position, {x = 0, y = 2, z = 0}, 1e-3, "the light camera at the casters' centre")
        -- the box of the cube grown by 1 a side, seen at 45 degrees: sqrt(2) * 3 high and wide in x 3
        t.near({s.light.orthographicSize, s.light.aspect}, {3 * math.sqrt(2) / 2, 3 / (3 * math.sqrt(2))}, 1e-3)
        t.equal({s.projector.orthographicSize, s.projector.aspectRatio, s.projector.farClipPlane},
                {s.light.orthographicSize, s.light.aspect, s.light.farClipPlane}, "the projector takes the fit")
        s.cube.transform.position = {x = 2, y = 2, z = 0}
        t.frames(2)
        t.near({ground(2, 2), ground(0, 2)}, {SHADE, 1}, 0.05, "the shadow follows its caster")
        s.shadow:RemoveRendererGroup(s.cube.transform)
        s.cube.transform.position = {x = -2, y = 2, z = 0}
        t.frames(2)
        t.near(s.light.transform.position, {x = 2, y = 2, z = 0}, 1e-3, "without casters the fit stays as it was")
    end)
end)

t.case("the quality level sets the texture, its samples and the simple mode", function()
    with(function()
        local s = scene()
        s.shadow:AddRendererGroup(s.cube.transform, {s.cube:GetComponent(Engine.MeshRenderer)})
        local texture = function() return Shader.GetGlobalTexture("_ShadowTex") end
        t.equal({texture().width, texture().height, s.shadow.AntiAliasing, s.light.allowMSAA, s.shadow.SimpleShadow},
                {32, 32, 1, true, false}, "HIGH: half the screen, its samples drawn by the light camera")
        local cases = {{Quality.ULTIMATE, 64, true, false}, {Quality.MEDIUM, 16, true, false},
                       {Quality.LOW, 8, true, false}, {Quality.SIMPLE, 8, false, true}}
        for _, case in ipairs(cases) do
            CS.ShadowProjector.Quality = case[1]
            t.frames(1)
            t.equal({texture().width, s.light.allowMSAA, s.shadow.SimpleShadow}, {case[2], case[3], case[4]},
                    "quality " .. case[1])
        end
        t.frames(1)
        t.near(ground(0, 2), 1, 0.02, "in simple mode the light camera draws only the blob shadows, and there are none")
        t.equal(s.light.cullingMask, 1 << HIDE)
        CS.ShadowProjector.Quality = Quality.OFF
        t.frames(2)
        t.equal({s.shadow.gameObject.activeSelf, texture() ~= nil and texture().width}, {false, 8},
                "OFF deactivates the projector, and makes the texture again")
        t.near(ground(0, 2), 1, 0.02, "no receiver pass draws while it is off")
        CS.ShadowProjector.Quality = Quality.HIGH
        t.frames(2)
        t.equal(s.shadow.gameObject.activeSelf, false, "only a script call revives it")
        s.shadow:ChangeShadowQuality()
        t.frames(2)
        t.equal({s.shadow.gameObject.activeSelf, texture().width}, {true, 32})
        t.near(ground(0, 2), SHADE, 0.05, "the shadow is back")
    end)
end)

t.case("blob shadows stand for the caster groups in simple mode", function()
    with(function()
        local s = scene()
        -- Far from everything, so that the template itself is seen by no camera.
        s.shadow.ShadowSimpleTemplate = object(Engine.PrimitiveType.Cube, {x = 100, y = 0, z = 0}, 1)
        CS.ShadowProjector.Quality = Quality.SIMPLE
        s.shadow:AddRendererGroup(s.cube.transform, {s.cube:GetComponent(Engine.MeshRenderer)})
        s.shadow:AddRendererGroup(s.cube.transform, {s.cube:GetComponent(Engine.MeshRenderer)})
        t.equal(s.shadow._shadowCasterList.Count, 1, "a renderer is registered once")
        t.frames(2)
        t.near(ground(0, 2), SHADE, 0.05, "the blob shadow casts in place of the cube")
        s.shadow:ClearRendererGroup()
        t.frames(2)
        t.near(ground(0, 2), 1, 0.02, "cleared groups lose their blob shadows")
        s.shadow:AddRendererGroup(s.cube.transform, {s.cube:GetComponent(Engine.MeshRenderer)})
        t.frames(1)
        t.equal(SceneObject.Find("ShadowSimpleRoot") ~= nil, true, "the blobs' root")
        Engine.Object.Destroy(s.shadow.gameObject)
        t.frames(2)
        t.equal(SceneObject.Find("ShadowSimpleRoot"), nil, "the blobs' root goes with the projector")
        t.near(ground(0, 2), 1, 0.02, "and so do its blobs")
    end)
end)

t.case("the replacement pass redraws its layers with its material, told whether the shadows are simple", function()
    -- Half-dark in simple mode (0.214 in linear light), fully dark otherwise.
    local darken = Shader.FromSource([[
#shader Test/Darken
#property _EnableSimple float 0
#include "Core.glsl"
#pass
#cull off
]] .. pixels.place .. [[
#fragment
uniform float _EnableSimple;
out vec4 fragColor;
void main() { fragColor = vec4(vec3(0.2140 * _EnableSimple), 1.0); }
]], "darken.shader")
    local cases = {
        {"default settings name no layer", function() end, 1},
        {"its layers drawn darker", function(settings) settings.filterSettings.LayerMask = 1 end, 0},
        {"an empty list of pass names takes the default tags", function(settings)
            settings.filterSettings.LayerMask = 1
            settings.filterSettings.PassNames = {}
        end, 0},
        {"other pass names", function(settings)
            settings.filterSettings.LayerMask = 1
            settings.filterSettings.PassNames = {"Forward"}
        end, 0},
        {"a depth test that never passes", function(settings)
            settings.filterSettings.LayerMask = 1
            settings.overrideDepthState = true
            settings.depthCompareFunction = CS.Engine.CompareFunction.Never
        end, 1},
        {"a stencil test that fails on the cleared stencil", function(settings)
            settings.filterSettings.LayerMask = 1
            local stencil = settings.stencilSettings
            stencil.overrideStencilState = true
            stencil.stencilReference = 1
            stencil.stencilCompareFunction = CS.Engine.CompareFunction.Equal
            settings.stencilSettings = stencil
        end, 1},
        {"one that passes", function(settings)
            settings.filterSettings.LayerMask = 1
            local stencil = settings.stencilSettings
            stencil.overrideStencilState = true
            stencil.stencilCompareFunction = CS.Engine.CompareFunction.NotEqual
            stencil.stencilReference = 1
            settings.stencilSettings = stencil
        end, 0},
    }
    for _, case in ipairs(cases) do
        local feature = CS.ShadowReplaceRenderFeature()
        feature.settings.overrideMaterial = keep(Material(darken))
        case[2](feature.settings)
        features:Add(feature)
        scene()
        t.frames(1)
        t.near(ground(-3, -3), case[3], 0.02, case[1])
        features:Remove(feature)
        clear()
    end
    local feature = CS.ShadowReplaceRenderFeature()
    local material = keep(Material(darken))
    feature.settings.overrideMaterial = material
    feature.settings.filterSettings.LayerMask = 1
    features:Add(feature)
    local s = scene()
    CS.ShadowProjector.Quality = Quality.SIMPLE
    t.frames(2)
    t.near(ground(-3, -3), 0.5, 0.02, "simple shadows")
    CS.ShadowProjector.Quality = Quality.OFF
    t.frames(2)
    t.equal({s.shadow.gameObject.activeSelf, material:GetFloat("_EnableSimple")}, {false, 1},
            "off keeps the projector's simple flag")
    features:Remove(feature)
    CS.ShadowProjector.Quality = Quality.HIGH
    clear()
end)

t.case("skinned renderers join a caster group unless their names are left out", function()
    local s = scene()
    local root = keep(SceneObject("role"))
    root.layer = CASTER
    for _, name in ipairs({"body", "head_face", "head_Face", "gun_mainweapon"}) do
        local part = SceneObject(name)
        part.transform:SetParent(root.transform)
        part:AddComponent(Engine.SkinnedMeshRenderer)
    end
    s.shadow:AddSkinRender(root.transform)
    local names = {}
    for i = 0, s.shadow._shadowCasterList.Count - 1 do names[#names + 1] = s.shadow._shadowCasterList[i].gameObject.name end
    t.equal(names, {"body", "head_Face"}, "the default fragments, which are case-sensitive")
    s.shadow:ClearSkillRender()
    s.shadow:AddSkinRender(root.transform, {"body"})
    t.equal(s.shadow._shadowCasterList.Count, 3, "a list of its own")
    s.shadow:ClearSkillRender()
    root.layer = 0
    s.shadow:AddSkinRender(root.transform)
    t.equal(s.shadow._shadowCasterList.Count, 0, "a root outside the caster layers")
    t.equal(s.shadow:IsValidShadowCaster(CASTER + 32), true, "layers wrap at 32")
    s.shadow:RemoveShadowCasterMask(CASTER)
    t.equal({s.shadow.shadowCasterMask, s.light.cullingMask}, {1 << 9, (1 << 9) | (1 << 10)})
    local holder = keep(SceneObject("group"))
    holder:SetActive(false)
    local group = holder:AddComponent(CS.ShadowSimpleGroup)
    t.equal({CS.ShadowSimpleGroupMgr.RemoveGroup(group), CS.ShadowSimpleGroupMgr.ins}, {false, nil},
            "no manager is made to remove a group")
    t.equal({CS.ShadowSimpleGroupMgr.AppendGroup(group), CS.ShadowSimpleGroupMgr.AppendGroup(group)}, {true, false})
    t.equal(CS.ShadowSimpleGroupMgr.ins.gameObject.name, "ShadowSimpleGroupMgr")
    keep(CS.ShadowSimpleGroupMgr.ins.gameObject)
    CS.ShadowProjector.Quality = Quality.HIGH
    clear()
end)

t.case("light cameras fit a box and a view volume", function()
    local light = keep(SceneObject("light")):AddComponent(Camera)
    light.transform.eulerAngles = {x = 90, y = 0, z = 0}
    CS.ShadowUtils.SetLightCamera({center = {x = 1, y = 2, z = 3}, extents = {x = 2, y = 1, z = 4}}, light, 1)
    -- looking down, the box's x stays x, its z becomes up and its y depth
    t.near({light.orthographicSize, light.aspect, light.nearClipPlane, light.farClipPlane}, {4, 0.5, -1, 1}, 1e-4)
    t.near(light.transform.position, {x = 1, y = 2, z = 3}, 1e-4)
    local main = keep(SceneObject("main")):AddComponent(Camera)
    main.fieldOfView = 90
    main.aspect = 1
    main.nearClipPlane = 1
    main.farClipPlane = 3
    light.transform.eulerAngles = {x = 0, y = 0, z = 0}
    CS.ShadowUtils.SetLightCamera(main, light)
    t.near({light.orthographicSize, light.aspect, light.nearClipPlane, light.farClipPlane}, {3, 1, 0, 2}, 1e-4)
    t.near(light.transform.position, {x = 0, y = 0, z = 1}, 1e-4, "moved back to the near plane")
    local none = CS.ShadowUtils.CalculateBounds({}, Engine.Matrix4x4.identity)
    t.near({none.center, none.extents}, {{x = 0, y = 0, z = 0}, {x = 0, y = 0, z = 0}}, 0, "no points")
    clear()
end)

t.run()
