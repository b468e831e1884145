-- options: --headless --screen 64x64
local t = require "testing"
local pixels = require "pixels"
local Engine = CS.Engine
local SceneObject, Shader, Material = Engine.SceneObject, Engine.Shader, Engine.Material
local ScreenCapture, RenderPipeline = Engine.ScreenCapture, Engine.RenderPipeline

-- Red where the scene draws it; each tagged pass paints its own colour over it.
local function tagged(name, queue, tags)
    local text = "#shader Test/" .. name .. "\n#queue " .. queue .. "\n#include \"Core.glsl\"\n"
    local function pass(tag, color, extra)
        return "#pass\n#tag LightMode " .. tag .. "\n#cull off\n" .. (extra or "") .. pixels.place .. [[
#fragment
uniform vec4 _BaseColor;
out vec4 fragColor;
void main() { fragColor = ]] .. color .. "; }\n"
    end
    text = text .. pass("Forward", "vec4(1.0, 0.0, 0.0, 1.0)")
    for _, tag in ipairs(tags) do text = text .. pass(tag[1], tag[2], tag[3]) end
    return Shader.FromSource(text, name .. ".shader")
end

local keep, clear = t.keeper()
local features = RenderPipeline.asset.rendererDataList[0].rendererFeatures

local function eye()
    return pixels.camera(keep)
end

local function quad(shader, position, scale)
    local object = keep(Engine.Primitives.Create(Engine.PrimitiveType.Quad))
    object.transform.position = position or {x = 0, y = 0, z = 0}
    object.transform.localScale = {x = scale or 2, y = scale or 2, z = 1}
    local renderer = object:GetComponent(Engine.MeshRenderer)
    renderer.sharedMaterial = keep(Material(shader))
    return renderer
end

local function with(feature, body)
    features:Add(feature)
    local ok, problem = pcall(body)
    features:Remove(feature)
    clear()
    if not ok then error(problem, 0) end
end

local function centre() return ScreenCapture.GetPixel(32, 32) end
local red, green, blue = {r = 1, g = 0, b = 0, a = 1}, {r = 0, g = 1, b = 0, a = 1}, {r = 0, g = 0, b = 1, a = 1}

t.case("the feature switches answer for enabled settings only", function()
    local camera = eye()
    local object = camera.gameObject
    t.equal({CS.RenderFeatureSetting.GetSetting(object), CS.RenderFeatureSetting.GetOutlineEnabled(camera)},
            {nil, false}, "a camera without a setting")
    local setting = CS.RenderFeatureSetting.Get(camera)
    t.equal({setting.outlineEnabled, setting.ownerCamera, CS.RenderFeatureSetting.GetSetting(object)},
            {false, camera, setting}, "a new setting has every switch off")
    local names = {"Outline", "OutlineBuild", "TransparentDepth", "WaterFXMap", "GrassBending"}
    local fields = {"outlineEnabled", "outlineBuildEnabled", "transparentDepthEnabled", "waterFXMapEnabled",
                    "grassBendingEnabled"}
    for i, name in ipairs(names) do
        local query = CS.RenderFeatureSetting["Get" .. name .. "Enabled"]
        setting[fields[i]] = true
        t.equal({query(camera), query(object)}, {true, true}, name)
    end
    setting.enabled = false
    t.equal({CS.RenderFeatureSetting.GetSetting(object), CS.RenderFeatureSetting.GetOutlineEnabled(object)},
            {nil, false}, "a disabled setting")
    setting.enabled = true
    local second = object:AddComponent(CS.RenderFeatureSetting)
    t.equal(CS.RenderFeatureSetting.GetSetting(object), second, "the setting enabled last is the registered one")
    setting.enabled = false
    t.equal(CS.RenderFeatureSetting.GetSetting(object), nil, "disabling either drops the object's entry")
    second.enabled = false
    second.enabled = true
    Engine.Object.DestroyImmediate(second)
    t.equal(CS.RenderFeatureSetting.GetOutlineEnabled(object), false, "a destroyed setting")
    t.equal(CS.RendererConst.defaultRenderTextureFormat, Engine.RenderTextureFormat.Default)
    t.equal(CS.RendererConst.defaultHDRRenderTextureFormat == Engine.RenderTextureFormat.RGB111110Float or
                CS.RendererConst.defaultHDRRenderTextureFormat == Engine.RenderTextureFormat.DefaultHDR, true)
    clear()
end)

t.case("the outline pass draws on the cameras whose switch is on, in the range its event chooses", function()
    local outline = tagged("Outlined", "Geometry", {{"OutlinePass", "vec4(0.0, 1.0, 0.0, 1.0)"}})
    local glassy = tagged("GlassOutlined", "Transparent", {{"OutlinePass", "vec4(0.0, 0.0, 1.0, 1.0)"}})
    local cases = {{300, false, green, red}, {449, false, green, red}, {451, false, red, blue},
                   {500, true, green, blue}}
    for _, case in ipairs(cases) do
        local feature = CS.OutlineRenderFeature()
        feature.Event = case[1]
        feature.RendererAll = case[2]
        with(feature, function()
            local camera = eye()
            quad(outline, {x = -0.6, y = 0, z = 0}, 1)
            quad(glassy, {x = 0.6, y = 0, z = 0}, 1)
            t.frames(1)
            t.near(ScreenCapture.GetPixel(24, 32), red, 0.02, "no setting, no outline")
            local setting = CS.RenderFeatureSetting.Get(camera)
            t.frames(1)
            t.near(ScreenCapture.GetPixel(24, 32), red, 0.02, "the switch is off")
            setting.outlineEnabled = true
            t.frames(1)
            local what = "event " .. case[1] .. (case[2] and " over all queues" or "")
            t.near(ScreenCapture.GetPixel(24, 32), case[3], 0.02, "the opaque quad at " .. what)
            t.near(ScreenCapture.GetPixel(40, 32), case[4], 0.02, "the transparent quad at " .. what)
        end)
    end
end)

t.case("a feature's layer mask filters by rendering layers", function()
    local brow = tagged("Brow", "Geometry", {{"FlutterEyebrowPass", "vec4(0.0, 1.0, 0.0, 1.0)"}})
    local feature = CS.FlutterEyebrowRenderFeature()
    feature.layerMask = 2
    with(feature, function()
        eye()
        local renderer = quad(brow)
        t.frames(1)
        t.near(centre(), red, 0.02, "rendering layer 1 is left out")
        renderer.renderingLayerMask = 3
        t.frames(1)
        t.near(centre(), green, 0.02, "rendering layer 2 draws, on a camera without a setting")
    end)
end)

t.case("front-to-back particles draw nearest first", function()
    -- Without the depth test the last drawn is what shows: the farther one.
    local near = tagged("Near", "Transparent", {{"F2BParticlesPass", "vec4(0.0, 1.0, 0.0, 1.0)", "#ztest always\n"}})
    local far = tagged("Far", "Transparent", {{"F2BParticlesPass", "vec4(0.0, 0.0, 1.0, 1.0)", "#ztest always\n"}})
    with(CS.F2BParticlesRenderFeature(), function()
        eye()
        quad(near, {x = 0, y = 0, z = 0})
        quad(far, {x = 0, y = 0, z = 1}, 4)
        t.frames(1)
        t.near(centre(), blue, 0.02, "the farther particle is drawn last")
    end)
end)

t.case("the particle pass reads the camera image behind it on the cameras that carry a marker", function()
    -- The particle shows the copy of the screen, inverted.
    local invert = tagged("Invert", "Transparent", {{"ParticleEffectPass",
                                                     "vec4(1.0) - texture(_ScreenTransparentTexture, " ..
                                                         "gl_FragCoord.xy / vec2(64.0))",
                                                     "#zwrite off\nuniform sampler2D _ScreenTransparentTexture;\n"}})
    local feature = CS.ParticleEffectRendererFeature()
    feature.downsampling = Engine.Downsampling.None
    for _, samples in ipairs({1, 4}) do
        RenderPipeline.asset.msaaSampleCount = samples
        with(feature, function()
            local camera = eye()
            camera.backgroundColor = {r = 0, g = 0, b = 1, a = 1}
            -- The screen itself cannot be read: the camera draws into a colour texture of its own.
            Engine.CameraPipelineData.GetPipelineData(camera).requiresColorTexture = true
            local renderer = quad(invert, {x = 0, y = 0, z = 0}, 1)
            renderer.renderingLayerMask = 1
            t.frames(1)
            t.near(centre(), red, 0.02, "no marker: the scene's own pass only")
            local marker = camera.gameObject:AddComponent(CS.ParticleEffect)
            t.equal(CS.ParticleEffect.GetParticleEffectEnabled(camera), true)
            t.frames(1)
            t.near(centre(), {r = 0, g = 1, b = 1}, 0.02, "the red quad inverted, with " .. samples)
            t.near(ScreenCapture.GetPixel(2, 2), blue, 0.02, "the background stays")
            marker.enabled = false
            t.equal(CS.ParticleEffect.GetParticleEffect(camera.gameObject), nil)
        end)
    end
    RenderPipeline.asset.msaaSampleCount = 1
end)

t.case("the transparent depth prepass writes the depth of transparent objects into a texture of its own", function()
    local glass = tagged("Glass", "Transparent", {{"TransparentDepth", "vec4(0.0)"}})
    local feature = CS.TransparentDepthRendererFeature()
    with(feature, function()
        local camera = eye()
        CS.RenderFeatureSetting.Get(camera).transparentDepthEnabled = true
        quad(glass)
        local depth = keep(Engine.RenderTexture(64, 64, 0, Engine.RenderTextureFormat.ARGBFloat))
        local size
        RenderPipeline.renderObjects = function()
            local texture = Shader.GetGlobalTexture("_TransparentDepthTexture")
            size = texture and {texture.width, texture.height, texture.depth}
            Engine.Graphics.Blit(texture, depth)
        end
        t.frames(1)
        RenderPipeline.renderObjects = nil
        t.equal(size, {64, 64, 16}, "full size with 16 bits of depth")
        local read = keep(Engine.Texture2D(64, 64))
        Engine.RenderTexture.active = depth
        read:ReadPixels({x = 0, y = 0, width = 64, height = 64}, 0, 0)
        Engine.RenderTexture.active = nil
        local near, far = read:GetPixel(32, 32).r, read:GetPixel(1, 1).r
        t.equal(near > 0 and near < 0.99 and far > 0.99, true, "the quad's depth: " .. near .. ", " .. far)
    end)
end)

t.case("the outline multiplier is a stack whose newest entry wins", function()
    local function mul() return Shader.GetGlobalFloat("_GlobalOutlineMul") end
    CS.CartoonOutlineSetting.RefreshSetting()
    t.equal(mul(), 1, "an empty stack")
    local object = keep(SceneObject("outlines"))
    local setting = object:AddComponent(CS.CartoonOutlineSetting)
    setting.outlineWidthMul = 2
    setting.enabled = false
    setting.enabled = true
    t.equal(mul(), 2, "an enabled setting")
    local custom = CS.CartoonOutlineSetting.AppendCustomMul(3)
    t.equal({mul(), #CS.CartoonOutlineSetting.activeSettings}, {3, 2}, "a custom entry on top")
    CS.CartoonOutlineSetting.Append(setting)
    t.equal({mul(), #CS.CartoonOutlineSetting.activeSettings}, {2, 2}, "appending again moves it to the top")
    CS.CartoonOutlineSetting.SetGlobalOutlineMul(7)
    CS.CartoonOutlineSetting.RemoveCustomMul(CS.CartoonOutlineSetting.CustomSetting())
    t.equal(mul(), 2, "removing what is not there re-applies the top")
    CS.CartoonOutlineSetting.Append("another kind")
    t.equal(mul(), 2, "an entry of another kind changes nothing")
    CS.CartoonOutlineSetting.Remove("another kind")
    setting.enabled = false
    t.equal(mul(), 3, "the one below comes back")
    CS.CartoonOutlineSetting.RemoveCustomMul(custom)
    t.equal({mul(), #CS.CartoonOutlineSetting.activeSettings}, {1, 0})
    clear()
end)

t.run()
