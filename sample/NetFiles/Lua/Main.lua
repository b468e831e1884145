-- The game's entry. The host binds this module to the object "Main" once the files are up to date, calls
-- StartGame, and then forwards Update every frame.
local Engine = CS.Engine
local V = Engine.Vector3
local Net = require "Net"
local Hud = require "Hud"

local scenes = {Battle = require "BattleScene", Land = require "LandScene", Home = require "HomeScene",
                Map = require "WorldMapScene"}
local order = {"Battle", "Land", "Home", "Map"}

--- What the game is doing, for whoever watches it run: "login", "menu", or the name of a scene.
Sample = {stage = "starting"}

local Main = {}
Main.__index = Main

function Main:StartGame()
    Engine.RenderSettings.ambientLight = Engine.Color(0.42, 0.46, 0.52, 1)
    local sun = Engine.SceneObject("Sun")
    sun.transform.eulerAngles = V(42, 35, 0)
    local light = sun:AddComponent(Engine.Light)
    light.type = Engine.LightType.Directional
    light.intensity = 1.25
    light.color = Engine.Color(1, 0.96, 0.88, 1)
    Engine.Object.DontDestroyOnLoad(sun)
    self.sun = sun
    -- Wakes and splashes are drawn into a map of their own, which the water reads.
    local pipeline = Engine.RenderPipeline.asset
    if pipeline then pipeline.rendererDataList[0].rendererFeatures:Add(CS.WaterFXRendererFeature()) end
    CS.NativeEnvTime.GenerateEnvEngine(true)
    -- The world's clock (waves, grass) runs only while a scene plays, so that a scene started after a slower login
    -- still plays the same.
    CS.NativeEnvTime.timeScale = 0
    self:KeepCamera()
    self.hud = Hud.new()
    self.hud:SetTitle("Morvane Sample")
    self.hud:SetStatus("Connecting to the game server...")
    Sample.stage = "login"
    Net.Login("Captain", function(welcome)
        self.welcome = welcome
        self:ShowMenu()
    end, function(message)
        self.hud:SetStatus(message)
        Sample.stage = "offline"
    end)
end

--- The one camera, back at the top of the scene with the sky's colour.
function Main:KeepCamera()
    if not self.camera or not self.camera.alive then
        local eye = Engine.SceneObject("Main Camera")
        eye.tag = "MainCamera"
        self.camera = eye:AddComponent(Engine.Camera)
        self.camera.clearFlags = Engine.CameraClearFlags.SolidColor
        self.camera.farClipPlane = 2500
        eye:AddComponent(CS.RenderFeatureSetting).waterFXMapEnabled = true
        Engine.Object.DontDestroyOnLoad(eye)
        self:AddEffects(eye)
    end
    -- The screen effects are the battle's.
    Sample.SetEffects(false)
    self.camera.transform:SetParent(nil, false)
    self.camera.backgroundColor = Engine.Color(0.55, 0.72, 0.9, 1)
    self.camera.transform.position = V(0, 8, -20)
    self.camera.transform.eulerAngles = V(15, 0, 0)
end

--- The camera's screen effects: antialiasing by the user's setting, bloom on what is brighter than white, a mild
--- grade fused with the tonemapper, and a light vignette. The scene is lit in linear, high-range light.
function Main:AddEffects(eye)
    local pipeline = Engine.RenderPipeline.asset
    local feature = CS.CameraEffectRendererFeature()
    pipeline.rendererDataList[0].rendererFeatures:Add(feature)
    local data = CS.CameraEffectData()
    data.AntialiasingData.enable = true
    data.BloomData.enable = true
    data.BloomData.performance = CS.BloomEffectStack.Performance.Optimizing
    data.BloomData.threshold = 0.8
    data.BloomData.intensity = 0.6
    data.BloomData.blurIterations = 2
    data.TonemappingData.enable = true
    data.TonemappingData.type = CS.TonemappingEffectStack.TonemapperType.ACES
    data.TonemappingData.exposureAdjustment = 1.4
    data.ColorCorrectionGradingData.enable = true
    data.ColorCorrectionGradingData.saturation = 1.15
    data.VignetteAndChromaticAberrationData.enable = true
    data.VignetteAndChromaticAberrationData.intensity = 0.25
    data.VignetteAndChromaticAberrationData.blur = 0
    data.VignetteAndChromaticAberrationData.chromaticAberration = 0.05
    local volume = eye:AddComponent(CS.CameraEffectVolume)
    volume.cameraEffectData = data
    --- Switches the effects, and the high-range light and the camera's own image that they need, on or off.
    function Sample.SetEffects(on)
        volume.enabled = on
        feature.isActive = on
        pipeline.supportsHDR = on
    end
end

function Main:ShowMenu()
    Sample.stage = "menu"
    self.hud:SetTitle("Morvane Sample")
    self.hud:SetStatus(self.welcome.greeting .. "  Choose a scene.")
    for index, name in ipairs(order) do
        self.hud:Button(name, 40, 150 + (index - 1) * 84, function() self:Play(name) end)
    end
end

function Main:Play(name)
    self.hud:ClearButtons()
    Sample.stage = name
    CS.NativeEnvTime.timeScale = 1
    Sample.SetEffects(name == "Battle")
    self.scene = scenes[name].new(self)
end

function Main:Update()
    Net.Update()
    if not self.scene then return end
    if not self.scene:Update(Engine.Time.deltaTime) then
        self.scene:Destroy()
        self.scene = nil
        CS.NativeEnvTime.timeScale = 0
        self:KeepCamera()
        self:ShowMenu()
    end
end

function Main:OnDestroy()
    Net.Close()
end

return function() return setmetatable({}, Main) end
