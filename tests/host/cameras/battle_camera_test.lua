local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

local function child(name, parent)
    local o = Engine.SceneObject(name)
    if parent then o.transform:SetParent(parent.transform, false) end
    return o
end

--- root / swing / anchor / shake / Camera, with its controller.
local function rig()
    local root = child("rig")
    local camera = child("Camera", child("shake", child("anchor", child("swing", root))))
    camera:AddComponent(Engine.Camera)
    local ctrl = CS.BattleCamCtrl.GetCtrl(root)
    ctrl:CheckTrans()
    return ctrl
end

--- A baked sea that stands 0.4 m high everywhere.
local function sea()
    local shader = Engine.Shader.FromSource(table.concat({
        "#shader Test/Plain", "#pass", "#vertex", "void main() { gl_Position = vec4(0.0); }",
        "#fragment", "out lowp vec4 color;", "void main() { color = vec4(1.0); }"}, "\n"))
    local data = CS.OceanData()
    data.baked = true
    local frame = Engine.Texture2D(2, 2)
    for x = 0, 1 do
        for y = 0, 1 do frame:SetPixel(x, y, Engine.Color(0, 0.4, 0, 1)) end
    end
    frame:Apply()
    data.frames = {frame}
    local ocean = Engine.SceneObject("sea"):AddComponent(CS.NativeOcean)
    ocean.oceanData = data
    ocean.material, ocean.simpleMaterial = Engine.Material(shader), Engine.Material(shader)
    ocean.defaultFoamRampMap = Engine.Texture2D(1, 1)
    return ocean
end

t.case("the rig finds its parts, and keeps its anchor half a metre above the sea", function()
    local ctrl = rig()
    t.equal({ctrl.swing.name, ctrl.anchor.name, ctrl.cameraParent.name, ctrl.cameraTrans.name},
            {"swing", "anchor", "shake", "Camera"})
    t.equal(CS.BattleCamCtrl.GetCtrl(ctrl.gameObject), ctrl)
    ctrl.anchor.localPosition = V(0, -3, 0)
    ctrl:SetFun(2)
    t.frames(1)
    t.equal(ctrl.anchor.localPosition, V(0, -3, 0))

    local ocean = sea()
    t.frames(1)
    ctrl:SetFun(1)
    ctrl:SetFun(2)
    local surface = ocean:GetSurfaceYOffset(0, 0)
    ctrl.anchor.position = V(0, surface + 0.5 - 0.3, 0)
    t.frames(1)
    t.near(ctrl.anchor.position.y, surface + 0.5, 1e-5)
    t.near(ctrl.anchor.localEulerAngles.x, 4 * ctrl.anchor.localPosition.y, 1e-3)

    ctrl.anchor.localEulerAngles = V(0, 0, 0)
    ctrl.anchor.position = V(0, surface + 0.55, 0)
    t.frames(1)
    t.near(ctrl.anchor.position.y, surface + 0.55, 1e-5)
    ctrl.anchor.position = V(0, surface + 1.5, 0)
    t.frames(1)
    t.equal(ctrl.anchor.position.y < surface + 1.5, true)
    Engine.Object.Destroy(ocean.gameObject)
end)

t.case("the field of view stays within the shifted range", function()
    local ctrl = rig()
    local camera = ctrl.mcamera
    ctrl:SetOffSet(5)
    ctrl:ClampFov(40, 70)
    for _, row in ipairs {{30, 45}, {60, 60}, {90, 75}} do
        ctrl:SetFov(row[1])
        ctrl:LerpFovOffset(0, 0)
        t.equal(camera.fieldOfView, row[2], "from " .. row[1])
    end
    ctrl:SetXSOffSet(10)
    ctrl:LerpFovOffset(20, 1)
    t.equal(camera.fieldOfView, 35)
    ctrl:LerpFovOffset(60, 1)
    t.equal(camera.fieldOfView, 65)
    t.equal({CS.BattleCamCtrl.ClampAngle(190), CS.BattleCamCtrl.ClampAngle(-190), CS.BattleCamCtrl.ClampAngle(540)},
            {-170, 170, 180})
    t.near(ctrl:GetCamFwdRd(0, 0), {x = ctrl:GetCamForward().x, y = 0, z = ctrl:GetCamForward().z}, 1e-6)
end)

t.run()
