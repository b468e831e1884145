local t = require "testing"
local Engine = CS.Engine
local CameraUtil = CS.CameraUtil

local keep, clear = t.keeper()

t.case("the switches reach the components that carry them, and add none", function()
    local object = keep(Engine.SceneObject("eye"))
    local camera = object:AddComponent(Engine.Camera)
    CameraUtil.SetOutlineBuildEnabled(camera, true)
    t.equal(CameraUtil.GetOutlineBuildEnabled(camera), false, "no setting: nothing changes")
    t.equal({CameraUtil.GetRenderFeatureSetting(object), CameraUtil.GetCameraEffectData(object)}, {nil, nil})
    t.equal(object:GetComponent(CS.RenderFeatureSetting), nil, "and none is added")
    local setting = object:AddComponent(CS.RenderFeatureSetting)
    t.equal(CameraUtil.GetRenderFeatureSetting(setting), setting, "the setting itself")
    t.equal(CameraUtil.GetCamera(setting), camera)
    for _, name in ipairs({"OutlineCartoon", "OutlineBuild", "TransparentDepth", "WaterFXMap", "GrassBending"}) do
        CameraUtil["Set" .. name .. "Enabled"](object, true)
        t.equal(CameraUtil["Get" .. name .. "Enabled"](camera), true, name)
        CameraUtil["Set" .. name .. "Enabled"](setting, false)
        t.equal(CameraUtil["Get" .. name .. "Enabled"](object), false, name)
    end
    t.equal(setting.outlineBuildEnabled, false)
    CameraUtil.SetDepthTextureEnabled(camera, true)
    t.equal(CameraUtil.GetDepthTextureEnabled(camera), false, "no pipeline data: no request")
    local data = Engine.CameraPipelineData.GetPipelineData(camera)
    CameraUtil.SetDepthTextureEnabled(camera, true)
    CameraUtil.SetOpaqueTextureEnabled(object, true)
    t.equal({data.requiresDepthTexture, CameraUtil.GetOpaqueTextureEnabled(data)}, {true, true})

    local volume = object:AddComponent(CS.CameraEffectVolume)
    local effects = CS.CameraEffectData()
    CameraUtil.SetCameraEffectData(camera, effects)
    t.equal(CameraUtil.GetCameraEffectData(object), effects)
    t.equal(CameraUtil.GetCameraEffectVolume(volume), volume)
    clear()
end)

t.case("the user switches pass through to the records, and follow their rules", function()
    local data = CS.CameraEffectData()
    data.BloomData.enable = true
    CS.CameraEffectVolume.bloomUserSetting = false
    t.equal({CS.BloomData.userSetting, data.BloomData.realEnable}, {false, false})
    data.BloomData.configType = CS.ConfigType.Custom
    t.equal(data.BloomData.realEnable, true, "a Custom record ignores the switch")
    CS.CameraEffectVolume.bloomUserSetting = true
    data.AntialiasingData.enable = true
    CS.CameraEffectVolume.antialiasingUserSetting = -1
    t.equal({data.AntialiasingData.realEnable, data.AntialiasingData.realMode}, {false, CS.AAMode.FXAA3Console})
    CS.CameraEffectVolume.antialiasingUserSetting = 7
    t.equal({data.AntialiasingData.realEnable, data.AntialiasingData.realMode}, {true, CS.AAMode.TAA})
    CS.CameraEffectVolume.antialiasingUserSetting = 1
    local grading = data.ColorCorrectionGradingData
    grading.enable = true
    t.equal(grading.realEnable, false, "every value at 1 is no grading")
    grading.hue = 1.000005
    t.equal(grading.hsvValid, false, "within the tolerance")
    grading.hue = 1.00001
    t.equal(grading.hsvValid, true)
    grading.hue = 1
    grading.luminance = 0.8
    CS.CameraEffectVolume.colorCorrectionUserSetting = false
    t.equal({grading.realEnable, grading.hsvValid, grading.luminanceValid}, {true, false, true})
    CS.CameraEffectVolume.colorCorrectionUserSetting = true
    -- The mirror override forces the distortion on until it is reset.
    local object = Engine.SceneObject("eye")
    object:AddComponent(Engine.Camera)
    local volume = object:AddComponent(CS.CameraEffectVolume)
    volume.cameraEffectData = data
    volume:Mirror(true, false)
    t.equal({data.MorphData.realEnable, data.MorphData.realMode, data.MorphData.realMirror}, {true, 2, true})
    volume:Mirror(false, false)
    t.equal({data.MorphData.realEnable, data.MorphData.realMirror}, {true, false})
    volume:Mirror(false, true)
    t.equal(data.MorphData.realEnable, false)
    Engine.Object.DestroyImmediate(object)
end)

t.case("a curve of two unweighted keys is one cubic segment, and others are sampled", function()
    local curve = CS.CurveData()
    local texture
    texture = curve:UpdateCurve(Engine.AnimationCurve({{time = 0, value = 0}, {time = 1, value = 1}}), nil)
    t.equal({curve.curveSimpleEnable, texture}, {true, nil})
    t.near(curve.curveParamLeft, {x = 0, y = 0, z = -2, w = 3})
    t.near(curve.curveParamRight, {x = 1, y = 1, z = 0, w = 0})
    local three = Engine.AnimationCurve({{time = 0, value = 0}, {time = 0.5, value = 1}, {time = 1, value = 0}})
    texture = curve:UpdateCurve(three, nil)
    t.equal({curve.curveSimpleEnable, texture.width, texture.height}, {false, 256, 1})
    t.near(texture:GetPixel(128, 0).r, 1, 0.01, "sampled at its middle")
    local again = curve:UpdateCurve(three, texture)
    t.equal(again, texture, "the texture is made once and reused")
    t.equal({CS.HaltonSeq.Get(0, 2), CS.HaltonSeq.Get(1, 2)}, {0, 0.5})
    t.near(CS.HaltonSeq.Get(3, 3), 1 / 9, 1e-7)
    Engine.Object.DestroyImmediate(texture)
end)

t.run()
