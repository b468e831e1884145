local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

local keep, clear = t.keeper()

local SHAPES = {"眼球左转", "眼球右转", "眼球上提", "眼球下拉"}

local function child(parent, name, position)
    local object = Engine.SceneObject(name)
    object.transform:SetParent(parent.transform, false)
    object.transform.localPosition = position or V(0, 0, 0)
    return object
end

--- A character whose head bone faces along its up axis, with a face of the given eye shapes and an animator whose
--- state "look" is tagged "gaze".
local function character(shapes)
    local root = keep(Engine.SceneObject("Role"))
    local skin = child(root, "Role_skin")
    local controller = Engine.AnimatorController()
    controller:AddState("idle", nil)
    controller:AddState("look", nil, 0, "gaze")
    local animator = skin:AddComponent(Engine.Animator)
    animator.runtimeAnimatorController = controller
    local head = child(child(skin, "Bip001"), "Role_dorvheadBip001 head", V(0, 1.6, 0))
    head.transform.localRotation = Engine.Quaternion.Euler(90, 0, 0)
    local face = child(skin, "Role_face"):AddComponent(Engine.SkinnedMeshRenderer)
    local mesh = Engine.Mesh()
    mesh.vertices = {V(0, 0, 0)}
    for _, name in ipairs(shapes or SHAPES) do mesh:AddBlendShapeFrame(name, 100, {V(0, 0, 0)}, {}, {}) end
    face.sharedMesh = mesh
    -- A bone of a skinned renderer: the animator puts it back every frame.
    face.bones = {head.transform}
    local spot = keep(Engine.SceneObject("spot"))
    return root, head.transform, face, animator, spot.transform
end

local function weights(face)
    local mesh, out = face.sharedMesh, {}
    for _, name in ipairs(SHAPES) do out[name] = face:GetBlendShapeWeight(mesh:GetBlendShapeIndex(name)) end
    return out
end

--- The head's facing turned about the vertical, from straight ahead.
local function headYaw(head)
    return V.SignedAngle(V.forward, V.ProjectOnPlane(head.up, V.up), V.up)
end

local function at(spot, degrees, distance, height)
    local r = math.rad(degrees)
    spot.position = V(math.sin(r) * distance, height or 1.6, math.cos(r) * distance)
end

t.case("the eyes follow a spot within range and cone, clamped to their limits, and stop beyond them", function()
    local root, head, face, animator, spot = character()
    local gaze = CS.RoleGazeController.BindGazeController("m1", root.transform, spot)
    t.equal({gaze.modleId, gaze.headBone, gaze.faceSkin, gaze.enabled}, {"m1", head, face, true})
    t.equal(gaze.supHeadBoneTrans.name, "supHeadBone")

    at(spot, 80, 2)
    t.frames(15)
    t.near(gaze.eyeHorizontalAngle, 60, 1e-3, "clamped to the standing eye range")
    t.equal(gaze.eyeAzimuth, 1)
    t.near(weights(face), {["眼球右转"] = 100, ["眼球左转"] = 0})

    at(spot, 0, 2, 2.3)
    t.frames(15)
    t.equal(gaze.eyeverticalAngle > 15 and gaze.eyeAltitude > 0, true, "above: the eyes turn up")
    t.equal(weights(face)["眼球上提"] > 0 and weights(face)["眼球下拉"] == 0, true)

    -- Beyond the range, straight behind, and the cone of each posture.
    for _, case in ipairs {{0, 6, true, 0}, {180, 2, true, 0}, {120, 2, true, 1}, {120, 2, false, 0}} do
        at(spot, case[1], case[2])
        gaze:ChangeGazeData(case[3])
        t.frames(15)
        t.equal(math.abs(gaze.eyeAzimuth), case[4], ("%d degrees at %d m"):format(case[1], case[2]))
    end
    clear()
end)

t.case("the head eases toward the spot only in a state tagged gaze, and back when stopped", function()
    local root, head, face, animator, spot = character()
    local gaze = CS.RoleGazeController.BindGazeController("m1", root.transform, spot)
    at(spot, 80, 2)
    t.frames(60)
    t.near(headYaw(head), 0, 1e-3, "an untagged state leaves the head")
    t.near(gaze._anglexz, 40, 1, "but the smoothed angle follows")

    animator:Play("look")
    t.frames(80)
    t.equal(gaze._shouldHeadGaze, true)
    t.equal(gaze._slerpFactor >= 1, true)
    t.near(headYaw(head), 40, 1, "the head turns to its limit")

    gaze:ForceStopHeadGaze()
    t.frames(2)
    t.equal(gaze._shouldHeadGaze, false)
    t.equal(gaze._slerpFactor < 1, true, "easing out")
    t.frames(80)
    t.near(headYaw(head), 0, 0.5, "back on the animated head")
    t.equal(gaze.eyeAzimuth, 1, "the eyes keep following")
    clear()
end)

t.case("configuration records read and write their Lua form, and a range of 0 gives 0", function()
    local data = CS.RoleGazeConfigData()
    data:OnTableParse {gazeRange = 5, stand = {horTurn = {gaze = {x = -90, y = 90}}, verTurn = {gaze = {x = -90, y = 90}}}}
    t.equal(CS.RoleGazeConfigData.GetConfigKey("7"), "rg7")
    t.equal({data.StandGazeData.horizontalTurnData.eyeTurnMinMax, data.StandGazeData.startHeadSpeed},
            {Engine.Vector2(0, 0), 0})
    t.equal({data.startCurve.length, data.eyeVerticalCurve.length, data.eyeVerticalCurve:Evaluate(50)}, {0, 2, 100})
    local text = CS.QxStringExtend.LuaDataToStr(data)
    local back = CS.RoleGazeConfigData()
    back:OnTableParse(load("return " .. text:sub(1, -2))())
    t.equal(CS.QxStringExtend.LuaDataToStr(back), text)
    t.contains(text, "starHeadSp=")

    -- A missing "eye" range makes the bound 0: the outputs are 0, not the quotient 0/0.
    local root, head, face, animator, spot = character()
    local gaze = CS.RoleGazeController.BindGazeController("m1", root.transform, spot)
    gaze:RefreshConfigData(data)
    t.equal(gaze.nowGazeData ~= data.StandGazeData, true, "the posture stays until it is changed")
    gaze:ChangeGazeData(true)
    at(spot, 30, 2, 1.9)
    t.frames(15)
    t.equal({gaze.eyeAzimuth, gaze.eyeAltitude}, {0, 0})
    clear()
end)

t.case("ranges whose bounds a script gave the wrong way round hold the eyes and head to the lower bound", function()
    local root, head, face, animator, spot = character()
    local gaze = CS.RoleGazeController.BindGazeController("m1", root.transform, spot)
    local posture = gaze.nowGazeData
    posture.horizontalTurnData.eyeTurnMinMax = Engine.Vector2(30, -30)
    posture.horizontalTurnData.headTurnMinMax = Engine.Vector2(20, -20)
    posture.verticalTurnData.eyeTurnMinMax = Engine.Vector2(10, -10)
    posture.verticalTurnData.headTurnMinMax = Engine.Vector2(10, -10)
    animator:Play("look")
    at(spot, -50, 2)
    t.frames(60)
    t.equal({gaze.eyeHorizontalAngle, gaze.eyeverticalAngle}, {30, 10})
    t.near(gaze._anglexz, 20, 1)
    clear()
end)

t.case("a model without its head bone or an eye shape disables the controller", function()
    local root, head, face, animator, spot = character({"眼球左转", "眼球右转", "眼球上提"})
    local log = t.log(function() CS.RoleGazeController.BindGazeController("m1", root.transform, spot) end)
    t.contains(log, "Role can not find BlendShape 眼球下拉")
    t.equal(root:GetComponent(CS.RoleGazeController).enabled, false)
    clear()
    local bare = keep(Engine.SceneObject("Bare"))
    log = t.log(function() CS.RoleGazeController.BindGazeController("m1", bare.transform, nil) end)
    t.contains(log, "Barecan not find : Role_dorvheadBip001 Head")
    clear()
end)

t.run()
