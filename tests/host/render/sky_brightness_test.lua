-- options: --headless --screen 32x32
local t = require "testing"
local Engine = CS.Engine
local SceneObject, ScreenCapture, Shader, RenderSettings = Engine.SceneObject, Engine.ScreenCapture, Engine.Shader,
    Engine.RenderSettings
local SkyboxConsole, SkyboxConsoleMgr, FogSetting = CS.SkyboxConsole, CS.SkyboxConsoleMgr, CS.FogSetting
local Control = SkyboxConsole.ControlType

local keep, clear = t.keeper()

local function brightness(color) return (color.r + color.g + color.b) / 3 end

--- A sky above the horizon and a lit cube in the lower half, seen from the front.
local function scene()
    local eye = keep(SceneObject("eye"))
    eye.transform.position = {x = 0, y = 0, z = -6}
    eye:AddComponent(Engine.Camera).clearFlags = Engine.CameraClearFlags.Skybox
    local sky = keep(Engine.Material(Shader.Find("Morvane/Skybox")))
    sky:SetColor("_Tint", {r = 0.8, g = 0.8, b = 0.8, a = 1})
    RenderSettings.skybox = sky
    RenderSettings.ambientLight = {r = 0, g = 0, b = 0, a = 1}
    local sun = keep(SceneObject("sun"))
    sun.transform.eulerAngles = {x = 30, y = 20, z = 0}
    local light = sun:AddComponent(Engine.Light)
    light.type = Engine.LightType.Directional
    light.intensity = 1.25
    local cube = keep(Engine.Primitives.Create(Engine.PrimitiveType.Cube))
    cube.transform.position = {x = 0, y = -1, z = 0}
    return sky, light
end

local function console(name, value, mask, reset)
    local object = keep(SceneObject(name))
    object:SetActive(false)
    local made = object:AddComponent(SkyboxConsole)
    made.brightness = value
    if mask then made.controlMask = mask end
    if reset ~= nil then made.resetValueOnInvalid = reset end
    object:SetActive(true)
    return made
end

local function look()
    return {sky = brightness(ScreenCapture.GetPixel(16, 29)), cube = brightness(ScreenCapture.GetPixel(16, 10))}
end

t.case("the newest console dims the sky, the lights and the flares, and the last one gone brightens them", function()
    t.equal({SkyboxConsoleMgr.ins ~= nil, SkyboxConsoleMgr.ins.gameObject.name}, {true, "SkyboxConsoleMgr"},
            "made before the first scene")
    local sky, light = scene()
    local batch = keep(SceneObject("flares")):AddComponent(CS.FlareBatch)
    local logged = t.log(function() SkyboxConsole.InitSkyboxValue() end)
    t.contains(logged, "InitSkyboxValue")
    t.equal({SkyboxConsoleMgr.skyboxMaterial, SkyboxConsoleMgr.Lights.Length, SkyboxConsoleMgr.LightsIntensify[0],
             SkyboxConsoleMgr.FlareBatches[0]}, {sky, 1, 1.25, batch})
    t.frames(2)
    local full = look()

    local a = console("A", 0.5)
    local b = console("B", 0.2)
    t.frames(2)
    local dim = look()
    t.equal(dim.sky < full.sky - 0.1 and dim.cube < full.cube - 0.1, true,
            "dimmed: sky " .. full.sky .. " to " .. dim.sky .. ", cube " .. full.cube .. " to " .. dim.cube)
    t.near({light.intensity, batch.totalStrength, Shader.GetGlobalFloat("_BuildBrightnessMul")}, {0.25, 0.2, 0.2},
           1e-5, "B, the newest, applies")
    ScreenCapture.CaptureScreenshot("sky_dim.png")
    a.enabled = false
    t.frames(1)
    t.near(light.intensity, 0.25, 1e-5, "not the newest: nothing changes")
    a.enabled = true
    t.frames(1)
    t.near(light.intensity, 0.625, 1e-5, "enabled again, A is the newest")
    local between = look()
    t.equal(between.sky > dim.sky and between.sky < full.sky, true)

    a.enabled = false
    b.enabled = false
    t.near({light.intensity, batch.totalStrength, SkyboxConsoleMgr.g_brightness}, {1.25, 1, 1}, 1e-5,
           "the last one gone, all back at once")
    t.frames(1)
    t.near(look(), full, 0.02)

    -- Brightness 2: unclamped where the table says so, clamped for the lights and the sky.
    console("bright", 2)
    t.frames(1)
    t.near({light.intensity, batch.totalStrength, Shader.GetGlobalFloat("_BuildBrightnessMul")}, {1.25, 2, 2}, 1e-5)
    t.near(sky:GetColor("_Tint").r, 0.8, 1e-5, "the sky at its captured tint")
    clear()
    -- Destroyed since the capture: skipped.
    console("after", 0.5)
    t.frames(1)
    clear()
    t.frames(1)
    RenderSettings.skybox = nil
end)

t.case("a console's mask picks its parts, and the others go to 1 or stay", function()
    local _, light = scene()
    SkyboxConsole.InitSkyboxValue()
    local only = console("lights only", 0, Control.Light)
    t.frames(1)
    t.near({light.intensity, Shader.GetGlobalFloat("_BuildBrightnessMul")}, {0, 1}, 1e-5)
    only.enabled = false
    Shader.SetGlobalFloat("_BuildBrightnessMul", 0.7)
    console("leaves the rest", 0.5, Control.Light, false)
    t.frames(1)
    t.near({light.intensity, Shader.GetGlobalFloat("_BuildBrightnessMul")}, {0.625, 0.7}, 1e-5)
    -- Captured while dimmed: the dimmed intensity is the new full one.
    SkyboxConsoleMgr.InitVariable()
    t.near(SkyboxConsoleMgr.LightsIntensify[0], 0.625, 1e-5)
    clear()
    RenderSettings.skybox = nil

    SkyboxConsoleMgr.ResetIns()
    t.frames(1)
    t.equal({SkyboxConsoleMgr.ins, SkyboxConsoleMgr.Append(console("orphan", 0.5))}, {nil, false},
            "without a manager consoles are not listed")
    t.equal(SkyboxConsoleMgr.GenerateIns() ~= nil, true)
    clear()
end)

t.case("a console for the ocean alone dims its materials and ring, and forces the rest to 1", function()
    local bright = Shader.FromSource(table.concat({
        "#shader Test/Bright", "#property _Brightness float 1", "#pass", "#vertex",
        "void main() { gl_Position = vec4(0.0); }", "#fragment", "out lowp vec4 color;",
        "void main() { color = vec4(1.0); }"}, "\n"))
    local data = CS.OceanData()
    data.baked = true
    data.frames = {keep(Engine.Texture2D(4, 4))}
    local sea = keep(SceneObject("sea"))
    sea:SetActive(false)
    local ocean = sea:AddComponent(CS.NativeOcean)
    ocean.oceanData = data
    ocean.material, ocean.simpleMaterial = keep(Engine.Material(bright)), keep(Engine.Material(bright))
    ocean.defaultFoamRampMap = keep(Engine.Texture2D(1, 1))
    -- Two ring pieces that share a material and one of their own each: three distinct materials.
    local ring = SceneObject("ring")
    ring.transform:SetParent(sea.transform, false)
    ocean.roundTrans = ring.transform
    local shared = keep(Engine.Material(bright))
    for index = 1, 2 do
        local piece = SceneObject("piece")
        piece.transform:SetParent(ring.transform, false)
        piece:AddComponent(Engine.MeshFilter)
        piece:AddComponent(Engine.MeshRenderer).sharedMaterials = {shared, keep(Engine.Material(bright))}
    end
    -- Without a _Brightness the material is left alone.
    local plain = keep(Engine.Material(Shader.Find("Morvane/Unlit")))
    ring.transform:GetChild(0).gameObject:GetComponent(Engine.MeshRenderer).sharedMaterials = {shared, plain}
    sea:SetActive(true)
    local _, light = scene()
    SkyboxConsole.InitSkyboxValue()
    t.equal({SkyboxConsoleMgr.OceanMaterial, SkyboxConsoleMgr.OceanRoundsMaterials.Length},
            {ocean.material, 3}, "the distinct ring materials, in order")
    console("ocean only", 0, Control.Ocean)
    t.frames(2)
    t.near({ocean.material:GetFloat("_Brightness"), ocean.simpleMaterial:GetFloat("_Brightness"),
            shared:GetFloat("_Brightness"), light.intensity}, {0.2, 0.2, 0, 1.25}, 1e-5)
    t.equal(plain:HasProperty("_Brightness"), false)
    clear()
    RenderSettings.skybox = nil
end)

t.case("a fog setting writes its fog when enabled, and the fog dims the far cube", function()
    local saved = {RenderSettings.fog, RenderSettings.fogMode, RenderSettings.fogColor}
    scene()
    t.frames(1)
    local clearView = look()
    local object = keep(SceneObject("fog"))
    object:SetActive(false)
    local fog = object:AddComponent(FogSetting)
    fog.fogColor = {r = 0, g = 0, b = 0, a = 1}
    fog.fogMode = Engine.FogMode.Exponential
    fog.fogDensity = 0.5
    object:SetActive(true)
    t.equal({RenderSettings.fog, RenderSettings.fogMode, RenderSettings.fogDensity, RenderSettings.fogEndDistance},
            {true, Engine.FogMode.Exponential, 0.5, 100})
    t.frames(1)
    t.equal(look().cube < clearView.cube * 0.5, true, "the cube fades into the fog")
    object:SetActive(false)
    t.equal(RenderSettings.fog, true, "nothing restored")
    clear()
    RenderSettings.fog, RenderSettings.fogMode, RenderSettings.fogColor = table.unpack(saved)
    RenderSettings.skybox = nil
end)

t.run()
