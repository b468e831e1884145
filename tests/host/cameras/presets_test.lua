local t = require "testing"
local Engine = CS.Engine

--- The Lua source of a record, as a data file holds it.
local function source(record)
    return CS.QxStringExtend.LuaDataToStr(record)
end

--- A new record of `class` read from the source of another.
local function reread(class, text)
    local record = class()
    record:OnTableParse(load("return " .. text:sub(1, -2))())
    return record
end

local function curve(...)
    local keys = {}
    for index, pair in ipairs {...} do
        keys[index] = Engine.Keyframe(pair[1], pair[2])
    end
    return Engine.AnimationCurve(keys)
end

t.case("a preset and its curve sets come back from their Lua source byte for byte", function()
    local preset = CS.CameraConfigData()
    t.equal(preset.xLimtMinMax, Engine.Vector2(-2, 40), "a new record's pitch range")
    preset.key = 'hall "front"\n\\'
    preset.maxDistance, preset.minDistance, preset.offsetx, preset.offsety = 6.5, 2.25, -0.3, 1.1
    preset.elurx, preset.elury, preset.elurz, preset.fovValue = 12, -170, 0.5, 42
    preset.mechaPostion = Engine.Vector3(1, 2, 3)
    preset.mechaRotElur = Engine.Vector3(0, 180, 0)
    preset.xLimtMinMax = Engine.Vector2(-5, 60)
    local text = source(preset)
    t.contains(text, 'key="hall \\"front\\"\\n\\\\",maxdis=6.5,minDis=2.25,')
    local back = reread(CS.CameraConfigData, text)
    t.equal(back.key, preset.key)
    t.equal(back.elury, -170)
    t.equal(back.xLimtMinMax, Engine.Vector2(-5, 60))
    t.equal(source(back), text)

    local curves = CS.CameraStaticCurve()
    curves.fovCure = curve({2, 40}, {9, 55})
    curves.offsetxCure = curve({2, 0.5})
    curves.lookeulerx = curve({2, 10}, {9, 35})
    local curveText = source(curves)
    local curvesBack = reread(CS.CameraStaticCurve, curveText)
    t.near(curvesBack.fovCure:Evaluate(9), 55, 1e-5)
    t.equal(curvesBack.offsetyCure.length, 0, "an absent curve comes back empty")
    t.equal(source(curvesBack), curveText)

    local moving = CS.CameraMovingCure()
    moving.fovCure = curve({1, 50})
    t.equal(source(reread(CS.CameraMovingCure, source(moving))), source(moving))
    t.equal(source(moving):find("lookx"), nil)
end)

t.case("a preset table without a pitch range reads as (0, 0), and unset texts come back empty", function()
    local preset = CS.CameraConfigData()
    preset:OnTableParse({maxdis = 4})
    t.equal(preset.xLimtMinMax, Engine.Vector2(0, 0))
    t.equal(preset.key, "")
    t.equal(preset.maxDistance, 4)
    t.equal(reread(CS.CameraConfigData, source(CS.CameraConfigData())).key, "")
end)

t.case("a field of the wrong type names its key and changes nothing", function()
    local preset = CS.CameraConfigData()
    preset.maxDistance = 7
    for _, bad in ipairs {
        {{maxdis = 3, minDis = "near"}, "minDis"},
        {{maxdis = 3, mechaPos = {x = 1, y = 2}}, "mechaPos"},
        {{maxdis = 3, key = {}}, "key"},
    } do
        t.raises(bad[2], preset.OnTableParse, preset, bad[1])
        t.equal(preset.maxDistance, 7, bad[2])
    end
    local curves = CS.CameraStaticCurve()
    curves.fovCure = curve({0, 1})
    t.raises("offsety", curves.OnTableParse, curves, {fov = {preWrapMode = 0, postWrapMode = 0, keys = {}},
        offsety = {preWrapMode = 0, postWrapMode = 0, keys = {{time = "x"}}}})
    t.near(curves.fovCure:Evaluate(0), 1, 1e-6)
    local show = CS.TeamShowConfig()
    t.raises("twice", show.OnTableParse, show, {datas = {{n = "a"}, {n = "a"}}})
    t.equal(#show.transDatas, 0)
end)

t.case("a team show and a pose come back from their source, in the order of their names", function()
    local show = CS.TeamShowConfig()
    show:OnTableParse({datas = {
        {n = "leader", p = {x = 1, y = 0, z = 2}, r = {x = 0, y = 90, z = 0}, s = {x = 1, y = 1, z = 1},
         path = "Board/\"A\"", islocal = true},
        {n = "wing", p = {x = -1, y = 0, z = 2}, r = {x = 0, y = 0, z = 0}, s = {x = 2, y = 2, z = 2}, path = ""},
    }})
    t.equal(show:GetTrans("leader").path, 'Board/"A"')
    t.equal(show:GetTrans("wing").islocal, false)
    t.equal(show:GetTrans("none"), nil)
    local text = source(show)
    t.contains(text, 'datas={{n="leader",')
    t.equal(source(reread(CS.TeamShowConfig, text)), text)

    local pose = CS.MecahConfigData()
    pose.Postion = Engine.Vector3(1, 2, 3)
    t.equal(source(reread(CS.MecahConfigData, source(pose))), source(pose))
end)

t.case("the looks-ups find presets by key and height class, and report a name that comes twice", function()
    local function preset(key, distance)
        local made = CS.CameraConfigData()
        made.key, made.maxDistance = key, distance
        return made
    end
    local team = CS.EditTeamCameraDatas()
    team.edCameraConfigDatas:Add(preset("a", 6))
    team.edCameraConfigDatas:Add(preset("b", 9))
    t.equal(team:GetCameraData("a"), nil, "nothing before the map is built")
    team:RefeshCameraDatas()
    t.equal(team:GetCameraData("b").maxDistance, 9)
    t.equal(#team.configKeys, 2)
    local copy = CS.EditTeamCameraDatas()
    copy:CloneData(team)
    t.equal(copy.edCameraConfigDatas[0].key, "a")
    t.equal(copy.edCameraConfigDatas[0] == team.edCameraConfigDatas[0], false, "copies, not the same presets")
    t.equal(#copy.configKeys, 0)

    local mecha = CS.PrepMechaCameraDatas()
    mecha.mechaCameraConfigDatas:Add(preset("x", 1))
    mecha.mechaCameraConfigDatas:Add(preset("y", 2))
    mecha.mechaCameraConfigDatas:Add(preset("x", 3))
    t.raises("\"x\"", mecha.RefershCameraDatas, mecha)
    t.equal(mecha:GetCameraData("y").maxDistance, 2, "what came before the twin stays")

    local class = CS.DriverCameraCurves()
    class.height = "tall"
    for _, distance in ipairs {6, 9, 4} do
        class.stacticData:Add(preset("s", distance))
    end
    t.equal({class:GetStacticMinMaxDistance()}, {4, 9})
    t.equal({class:GetMovingMinMaxDistance()}, {0, 0})
    local drivers = CS.DriverCurveDatas()
    drivers.hallDriverCameraCurveses:Add(class)
    drivers:RefreshDriverCurves()
    t.equal(drivers:GetCurveData(1, "tall"), class)
    t.equal(drivers:GetHallCurveData("tall"), class)
    t.equal(drivers:GetCurveData(0, "tall"), nil)
    t.equal(drivers:GetCurveData(2, "tall"), nil)

    local hall = CS.MoveConfigData()
    hall.stacticData:Add(preset("first", 3))
    t.raises("outside", hall.GetStaicDefault, hall)
    hall.stacticDefault = 0
    t.equal(hall:GetStaicDefault().key, "first")
    t.equal(CS.MoveConfigData.LoadConfig(), nil)
    t.equal(CS.MoveConfigData.ConfigName, "HallConfig.asset")
end)

t.case("saving a preset into data reads the data without any library and within limits", function()
    local preset = CS.CameraConfigData()
    preset.key, preset.maxDistance = "front", 5
    local rendered
    local logged = t.log(function()
        rendered = preset:SaveData("return {m1 = {maxdis = 3}}", "m1")
    end)
    t.contains(rendered, "table: ")
    t.contains(logged, "table in\n")
    t.contains(logged, "table in23")
    t.equal(preset:SaveData("return 5", "m1"), "")
    t.raises("nil value", preset.SaveData, preset, "os.exit(3) return {}", "m1")
    t.raises("nil value", preset.SaveData, preset, "return {x = io.open('f')}", "m1")
    t.raises("instructions", preset.SaveData, preset, "while true do end", "m1")
    t.raises("memory", preset.SaveData, preset, "local s = 'x' while true do s = s .. s end", "m1")
    t.raises("binary", preset.SaveData, preset, string.dump(function() return {} end), "m1")
end)

t.case("the preview camera shows its preset at once, or eases toward it", function()
    local object = Engine.SceneObject("preview")
    local camera = object:AddComponent(Engine.Camera)
    local view = object:AddComponent(CS.EdCameraView)
    local preset = CS.CameraConfigData()
    preset.maxDistance, preset.elurx, preset.fovValue = 10, 90, 50
    preset.mechaPostion = Engine.Vector3(0, 1, 0)
    view.DoLerp = false
    view:SetFieldOfViewDelta(5)
    view:BindData(preset)
    t.frames(1)
    t.near(object.transform.position, {x = 0, y = 11, z = 0}, 1e-3)
    t.near(camera.fieldOfView, 55, 1e-4)
    view.DoLerp = true
    preset.maxDistance = 20
    view:BindData(preset)
    t.frames(1)
    t.equal(view.tickTimer > 0, true)
    t.equal(view.nowDistance > 10 and view.nowDistance < 20, true)
end)

t.run()
