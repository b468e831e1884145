local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

local function curve(a, b)
    return Engine.AnimationCurve.Linear(a[1], a[2], b[1], b[2])
end

--- A hall asset with three resting and three moving presets at 4, 6 and 9 metres, and curves over distance.
local function hallAsset()
    local asset = CS.MoveConfigData()
    for _, list in ipairs {asset.stacticData, asset.moveingDatas} do
        for _, distance in ipairs {4, 6, 9} do
            local preset = CS.CameraConfigData()
            preset.maxDistance, preset.minDistance, preset.elurx, preset.elury = distance, 2, 10, 0
            preset.offsety = 1
            list:Add(preset)
        end
    end
    for _, name in ipairs {"stacticCurves", "moveCurves"} do
        local curves = CS.CameraStaticCurve()
        curves.fovCure = curve({4, 40}, {9, 60})
        curves.offsetxCure = curve({4, 0}, {9, 0})
        curves.offsetyCure = curve({4, 1}, {9, 2})
        curves.lookeulerx = curve({4, 10}, {9, 30})
        asset[name] = curves
    end
    return asset
end

local function wall(position, size)
    local o = Engine.SceneObject("wall")
    o.transform.position = position
    o:AddComponent(Engine.BoxCollider).size = size
    return o
end

local function run(frames)
    for _ = 1, frames do coroutine.yield() end
end

t.case("the follow camera rests on its target, zooms within the range and takes the curves", function()
    local model = Engine.SceneObject("model")
    local object = Engine.SceneObject("follow")
    local camera = object:AddComponent(Engine.Camera)
    local follow = object:AddComponent(CS.CameraFollow)
    follow:BindTarget(model.transform, hallAsset(), 5, 5)
    t.equal({follow.maxDistance, follow.distance, follow.sceneType}, {6, 6, 1})
    t.equal(follow.staticDistanceMinMax, Engine.Vector2(4, 9))
    t.near(Engine.Vector3.Distance(object.transform.position, V(0, 1, 0)), 6, 1e-3)

    follow.rotationDamping = 5
    follow:RefreshCameraLook(Engine.Vector2(100, 0))
    t.near(follow.lookEuler.y, 5, 1e-4, "a look step is at most the rotation rate")
    follow:RefreshCameraLook(Engine.Vector2(0, 100))
    follow:RefreshCameraLook(Engine.Vector2(0, 100))
    follow:RefreshCameraLook(Engine.Vector2(0, 100))
    follow:RefreshCameraLook(Engine.Vector2(0, 100))
    follow:RefreshCameraLook(Engine.Vector2(0, 100))
    follow:RefreshCameraLook(Engine.Vector2(0, 100))
    t.equal(follow.lookEuler.x, 40, "the pitch stops at its upper end")
    follow:UpdateDistanceDelta(50, 2)
    run(120)
    t.near(follow.maxDistance, 9, 0.05, "the zoom stops at the range's far end")
    t.near(camera.fieldOfView, 60, 0.5)
    t.near(follow.lookEuler.x, 30, 0.5, "the pitch follows its curve")
    local look = model.transform.forward
    local toward = (object.transform.position - model.transform.position)
    t.near(Engine.Vector3.Angle(look, V(toward.x, 0, toward.z)), 0, 1, "the resting model faces the camera")
    local config = follow:GetCameraConfig()
    t.near(config.fovValue, camera.fieldOfView, 1e-4)
end)

t.case("a watching camera applies its preset at once and turns nothing", function()
    local model = Engine.SceneObject("model")
    model.transform.eulerAngles = V(0, 30, 0)
    local object = Engine.SceneObject("watch")
    local camera = object:AddComponent(Engine.Camera)
    local follow = object:AddComponent(CS.CameraFollow)
    local asset = hallAsset()
    follow:BindTarget(model.transform, asset, 5, 5)
    local preset = CS.CameraConfigData()
    preset.maxDistance, preset.minDistance, preset.elurx, preset.elury, preset.fovValue = 7, 2, 80, 90, 33
    follow:RecoverCamera(asset, preset, model.transform, "m1", 3, false, false)
    t.equal({follow.lookEuler.x, follow.lookEuler.y, camera.fieldOfView, follow.targetModelId}, {40, 90, 33, "m1"})
    t.near(object.transform.position, {x = -7 * math.cos(math.rad(40)), y = 7 * math.sin(math.rad(40)), z = 0}, 1e-3)
    run(10)
    t.near(model.transform.eulerAngles.y, 30, 1e-3)
    follow:RecoverCamera(asset, preset, model.transform, "m1", 2, true, false)
    run(30)
    t.near(follow.target_offsety, 1 + (follow.maxDistance - 4) / 5, 1e-3, "a moving camera's offset follows its curve")
end)

t.case("the follow camera steps round an obstacle, and keeps the eased distance when every yaw is blocked", function()
    local model = Engine.SceneObject("model")
    local object = Engine.SceneObject("follow")
    object:AddComponent(Engine.Camera)
    local follow = object:AddComponent(CS.CameraFollow)
    local asset = hallAsset()
    follow:BindTarget(model.transform, asset, 5, 5)
    run(1)
    local preset = asset.stacticData[1]
    preset.elurx, preset.elury = 0, 0
    local blocker = wall(V(0, 1, -1.5), V(2, 4, 0.2))
    follow:RecoverCamera(asset, preset, model.transform, "m1", 1, false, true)
    t.equal(follow.lookEuler.y, 60, "the first yaw with room for the least distance")
    t.near(follow.distance, 6, 1e-3)
    Engine.Object.Destroy(blocker)

    local ring = {}
    for step = 0, 11 do
        local yaw = math.rad(step * 30)
        ring[#ring + 1] = wall(V(-math.sin(yaw) * 1, 1, -math.cos(yaw) * 1), V(0.6, 4, 0.6))
    end
    follow.lookEuler = Engine.Vector2(0, 0)
    run(90)
    t.equal(follow.lookEuler.y, 0, "the yaw stays when nothing is clear")
    t.near(follow.distance, follow.maxDistance, 0.01, "and the distance is the eased one")
    local away = object.transform.position - follow.playerTarget
    t.near(math.deg(math.atan(away.x, away.z)) % 360, 150, 1, "it looks from the last yaw tested, 330 past")
    for _, o in ipairs(ring) do Engine.Object.Destroy(o) end
end)

t.case("the forward check hands out the follow camera's buffer of five hits", function()
    run(1)
    local object = Engine.SceneObject("follow")
    local follow = object:AddComponent(CS.CameraFollow)
    local model = Engine.SceneObject("model")
    follow:BindTarget(model.transform, hallAsset(), 5, 5)
    local count, hits = follow:CheckCameraForward(0)
    t.equal({count, #hits}, {0, 5})
end)

--- An orbit camera round a model at the origin, with a wanted preset and curves.
local function orbit()
    local model = Engine.SceneObject("model")
    local object = Engine.SceneObject("orbit")
    local camera = object:AddComponent(Engine.Camera)
    local focus = object:AddComponent(CS.CameraFocus)
    focus:BindFocus(model.transform)
    local preset = CS.CameraConfigData()
    preset.maxDistance, preset.minDistance, preset.elurx, preset.elury, preset.fovValue = 6, 2, 20, 0, 45
    preset.offsety = 1
    preset.xLimtMinMax = Engine.Vector2(-10, 50)
    local curves = CS.CameraStaticCurve()
    curves.fovCure = curve({2, 40}, {10, 60})
    curves.offsetxCure = curve({2, 0}, {10, 0})
    curves.offsetyCure = curve({2, 1}, {10, 1})
    focus:SetFocusData(preset, curves)
    return focus, camera, model
end

t.case("the orbit camera turns round its focus directly and eased", function()
    local focus, camera = orbit()
    run(1)
    local where = focus.transform.position
    t.near(Engine.Vector3.Distance(where, V(0, 1, 0)), 6, 1e-3)
    t.near(camera.fieldOfView, 45, 1e-4)
    focus:UpdateEuler(Engine.Vector2(0, 50), 7, 5)
    t.near(focus.targetConfigData.elurx, 25, 1e-4, "a look step is at most the rotation rate")
    focus:UpdateEuler(Engine.Vector2(-50, 0), 7, 5)
    t.near(focus.targetConfigData.elury, -5, 1e-4, "a negative yaw stays negative")
    run(1)
    t.near(focus.displayConfigData.elury, -5, 1e-4)

    focus:WetherDoLerp(true)
    focus:UpdateDistance(9, 7, 5)
    run(2)
    local partway = Engine.Vector3.Distance(focus.transform.position, V(0, 1, 0))
    t.equal(partway > 0 and partway < 9, true)
    run(150)
    t.near(Engine.Vector3.Distance(focus.transform.position, V(0, 1, 0)), 9, 0.05)
    t.near(camera.fieldOfView, 40 + 20 * 7 / 8, 0.2, "the field of view follows its curve")
end)

t.case("with the safety check the orbit camera pulls in before a wall and goes back out once it is gone", function()
    local focus = orbit()
    focus:WetherDoLerp(true)
    focus:WetherCameraSafeyCheck(true)
    run(100)
    local blocker = wall(V(0, 1, -4), V(6, 6, 0.2))
    run(3)
    t.near(focus.targetConfigData.maxDistance, 3.9 / math.cos(math.rad(20)), 0.01, "the wanted distance is where the wall stands")
    t.equal(focus.targetConfigData.elury, 0)
    Engine.Object.Destroy(blocker)
    run(3)
    t.near(focus.targetConfigData.maxDistance, 6, 1e-4, "back out to the distance asked for")

    local safe = focus:GetSafeyConfigData(focus.targetConfigData, 0, 6, 30)
    t.equal(safe.elury, 0)
    t.raises("positive step", focus.GetSafeyConfigData, focus, focus.targetConfigData, 0, 6, 0)
    t.raises("positive step", focus.GetSafeyConfigData, focus, focus.targetConfigData, 0, 6, -30)
    local ring = {}
    for step = 0, 35 do
        local yaw = math.rad(step * 10)
        ring[#ring + 1] = wall(V(-math.sin(yaw) * 2, 1, -math.cos(yaw) * 2), V(0.8, 6, 0.8))
    end
    t.equal(focus:GetSafeyConfigData(focus.targetConfigData, 0, 6, 30), nil, "no clear yaw")
    t.equal(focus:IsSafeyEulr(V(0, 1, 0), 0, 0, 1.5), true)
    t.equal(focus:IsSafeyEulr(V(0, 1, 0), 0, 0, 6), false)
    for _, o in ipairs(ring) do Engine.Object.Destroy(o) end
end)

t.case("the land anchor pitches its rig up until the anchor clears the land", function()
    package.path = debug.getinfo(1, "S").source:match("^@(.*/)") .. "../world/land/?.lua;" .. package.path
    local tiles = require "tiles"
    local object = Engine.SceneObject("land")
    object:SetActive(false)
    local land = object:AddComponent(CS.NativeLand)
    land.landPrefab = tiles.tile("detailed")
    land.landPrefabSimple = tiles.tile("simple")
    land.roundTrans = Engine.SceneObject("round").transform
    object:SetActive(true)
    t.equal(land:GetSurfaceYOffset(10, 3), 8)

    local rig = Engine.SceneObject("rig")
    rig.transform.position = V(10, 5, 13)
    local anchor = Engine.SceneObject("anchor")
    anchor.transform:SetParent(rig.transform, false)
    anchor.transform.localPosition = V(0, 0, -10)
    rig:AddComponent(CS.CameraLandAnchor)
    run(1)
    t.near(rig.transform.localEulerAngles.x, math.deg(math.atan(4, 10)), 0.01, "by the angle up to the needed height")
    run(30)
    t.equal(anchor.transform.position.y >= 9 - 1e-3, true)
    local settled = rig.transform.localEulerAngles.x
    run(3)
    t.equal(rig.transform.localEulerAngles.x, settled, "an anchor high enough is left alone")
    Engine.Object.Destroy(object)
end)

t.run()
