local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

local function fighter(name, tag, position)
    local o = Engine.SceneObject(name)
    o.transform.position = position
    return o, CS.FightCollider.AddCollider(o, {name = name}, tag, true)
end

t.case("the camera's trigger reports fighters to the script and obstacles to themselves", function()
    local eye = Engine.SceneObject("eye")
    eye.transform.position = V(50, 0, 0)
    local owner = {}
    local entered, left = {}, {}
    local camera = CS.CamCollider.AddCollider(eye, owner, function(self, other)
        t.equal(self, owner)
        entered[#entered + 1] = other.gameObject.name
    end, function(_, other) left[#left + 1] = other.gameObject.name end)
    t.equal(camera.CCollider.isTrigger, true)
    local monster = fighter("monster", "Monster", V(0, 0, 0))
    local stranger = fighter("stranger", "Crowd", V(0.1, 0, 0))
    local carpet = Engine.SceneObject("carpet")
    carpet.tag = "ctCarpet"
    carpet:AddComponent(Engine.BoxCollider).isTrigger = true
    carpet:AddComponent(CS.ObstacleCollider)
    local rug = Engine.SceneObject("rug")
    rug.transform:SetParent(carpet.transform)
    rug:AddComponent(Engine.MeshRenderer)

    eye.transform.position = V(0, 0, 0)
    t.frames(3)
    t.equal(entered, {"monster"})
    eye.transform.position = V(50, 0, 0)
    t.frames(3)
    t.equal(left, {"monster"})

    camera:Release()
    eye.transform.position = V(0, 0, 0)
    t.frames(3)
    t.equal(#entered, 1, "nothing after Release")

    camera:Init(owner, function(_, other) entered[#entered + 1] = other.gameObject.name end, nil)
    camera:AddKey("Crowd")
    eye.transform.position = V(50, 0, 0)
    t.frames(3)
    eye.transform.position = V(0, 0, 0)
    t.frames(3)
    table.sort(entered)
    t.equal(entered, {"monster", "monster", "stranger"})
    t.equal(CS.CamCollider.AddCollider(eye, owner, nil, nil), camera, "the same component again")
    for _, o in ipairs {eye, monster, stranger, carpet} do Engine.Object.Destroy(o) end
    t.frames(1)
end)

t.case("the view frame's corners lie where the field of view and aspect put them", function()
    local object = Engine.SceneObject("frame")
    local camera = object:AddComponent(Engine.Camera)
    camera.fieldOfView = 60
    camera.aspect = 2
    local restrict = object:AddComponent(CS.CameraRestrict)
    t.equal(restrict.TheCamera, camera)
    local corners = restrict:FindCurrentViewportVertexs(10, V(0, 0, 0), V(0, 1, 0), V(0, 0, 1), V(1, 0, 0), true)
    t.near(corners[0], {x = -11.547, y = 5.774, z = 10}, 1e-3)
    t.near(corners[1], {x = 11.547, y = 5.774, z = 10}, 1e-3)
    t.near(corners[2], {x = -11.547, y = -5.774, z = 10}, 1e-3)
    t.near(corners[3], {x = 11.547, y = -5.774, z = 10}, 1e-3)
    t.equal(Engine.DebugLines.pendingCount, 8, "the frame and the lines to its corners")
end)

t.case("the cull component gives its camera the distances, once each and only for real layers", function()
    local object = Engine.SceneObject("cull")
    local camera = object:AddComponent(Engine.Camera)
    local cull = object:AddComponent(CS.CameraCull)
    t.equal(cull.ownerCamera, camera)
    cull:SetLayerCullDistance(5, 80)
    t.equal(camera.layerCullDistances[5], 80)
    cull:SetLayerCullDistance(32, 1)
    cull:SetLayerCullDistance(-1, 1)
    t.equal(#t.table(camera.layerCullDistances), 32)
    cull.layerCullSpherical = true
    t.equal(camera.layerCullSpherical, true)
    cull.totalLayerCullDistance = 120
    t.equal(camera.layerCullDistances[0], 120)
    cull.totalLayerCullDistance = 0
    t.equal(camera.layerCullDistances[5], 0, "0 from another value reaches every layer")
    object:SetActive(false)
    t.equal(camera.layerCullSpherical, false, "off while the component is")
    object:SetActive(true)
    t.equal(camera.layerCullSpherical, true)
end)

t.case("the volume animation drives the volume's depth of field within its ranges", function()
    local object = Engine.SceneObject("volume")
    object:SetActive(false)
    local volume = object:AddComponent(Engine.Volume)
    volume.profile = Engine.VolumeProfile()
    local dof = volume.profile:Add(Engine.DepthOfField)
    dof.name = "Focus"
    local drive = object:AddComponent(CS.CameraVolumeAnimation)
    local logged = t.log(function() object:SetActive(true) end)
    t.contains(logged, "Focus")
    t.equal(drive.depthOfField, dof)
    drive.focusDistance, drive.aperture, drive.bladeCount, drive.bladeRotation = 3, 2.8, 12, 45
    t.frames(1)
    t.equal({dof.focusDistance, dof.bladeCount, dof.bladeRotation}, {3, 9, 45})
    t.near(dof.aperture, 2.8, 1e-5)
    local bare = Engine.SceneObject("bare"):AddComponent(CS.CameraVolumeAnimation)
    bare:Update()
    t.equal(bare.depthOfField, nil)
end)

t.case("the target-sync rig follows its target with each rate, in the phase it is given", function()
    local target = Engine.SceneObject("target")
    target.transform.position = V(0, 0, 0)
    local object = Engine.SceneObject("rig")
    local camera = object:AddComponent(Engine.Camera)
    local sync = CS.CameraTargetSync.Get(object)
    t.equal(CS.CameraTargetSync.Get(object), sync)
    t.equal(sync:SetTargetTrans(target.transform, 100), sync)
    t.equal(sync.curDistance, 0, "a new rig starts at 0")
    sync:SetTargetDistance(150, true)
    t.near(object.transform.position, {x = 0, y = 0, z = -100}, 1e-4)
    sync:SetMaxDistance(20, true)
    t.equal({sync.targetDistance, sync.curDistance}, {20, 20})
    t.near(object.transform.position, {x = 0, y = 0, z = -20}, 1e-4)

    target.transform.position = V(10, 0, 0)
    target.transform.eulerAngles = V(0, 90, 0)
    sync:DOUpdate(0.02)
    t.near(object.transform.position, {x = -10, y = 0, z = 0}, 1e-3)
    t.equal({sync.isUpdateDampingPos, sync.isUpdateDampingRot, sync.isUpdateDampingDis}, {true, true, false})
    sync:DOUpdate(0.02)
    t.equal(sync.isUpdateDamping, false)

    sync.dampingPos = 5
    target.transform.position = V(20, 0, 0)
    sync:DOUpdate(0.02)
    t.near(sync.targetPosition, {x = 11, y = 0, z = 0}, 1e-4)
    t.equal({sync:GetTargetPosition()}, {sync.targetPosition.x, 0, 0})
    sync.dampingPos = 0

    for _, mode in ipairs {0, 1, 2} do
        sync.updateMode = mode
        target.transform.position = V(mode * 3, 1, 0)
        t.frames(2)
        t.near(sync.targetPosition, {x = mode * 3, y = 1, z = 0}, 1e-4, "phase " .. mode)
    end
    sync.updateMode = 3
    target.transform.position = V(-4, 0, 0)
    t.frames(2)
    t.near(sync.targetPosition, {x = 6, y = 1, z = 0}, 1e-4, "no automatic update")

    sync.slerpRot = true
    sync.dampingRot = 1
    target.transform.eulerAngles = V(0, 0, 0)
    sync:DOUpdate(0.5)
    local _, yaw = sync:GetTargetEuler()
    t.near(yaw, 45, 0.5)

    camera.orthographic = true
    camera.fieldOfView = 60
    sync.autoFixedOrthographicSize = true
    sync:ImmediatelySetToTarget()
    t.near(camera.orthographicSize, math.tan(math.rad(30)) * 20, 1e-4)
    Engine.Object.Destroy(target)
    t.frames(1)
    local before = object.transform.position
    sync:DOUpdate(0.1)
    t.equal(sync:SetTargetPosition(V(1, 1, 1), true), sync)
    t.equal(object.transform.position, before)
end)

t.run()
