local t = require "testing"
local Engine = CS.Engine
local SceneObject, Vector3, Quaternion = Engine.SceneObject, Engine.Vector3, Engine.Quaternion
local RoleHandler, CartoonLight = CS.RoleHandler, CS.Morvane.CartoonLight

local keep, clear = t.keeper()

--- A model root with skinned renderers of the given names, and a handler added once they are there.
local function model(names, setup)
    local root = keep(SceneObject("hero"))
    root:SetActive(false)
    local renderers = {}
    for _, name in ipairs(names) do
        local part = SceneObject(name)
        part.transform:SetParent(root.transform, false)
        renderers[name] = part:AddComponent(Engine.SkinnedMeshRenderer)
        renderers[name].sharedMaterial = keep(Engine.Material(Engine.Shader.Find("Morvane/Lit")))
    end
    local handler = root:AddComponent(RoleHandler)
    if setup then setup(handler, root) end
    root:SetActive(true)
    return handler, renderers, root
end

local function groups(handler)
    local names = {}
    for g = 0, handler.rendererList.Count - 1 do
        local list = {}
        for i = 0, handler.rendererList[g].Count - 1 do list[#list + 1] = handler.rendererList[g][i].renderer.name end
        names[g + 1] = list
    end
    return names
end

local function slot(renderer) return renderer.sharedMaterial:GetFloat("_LightDirPropIndex") end

t.case("renderers go to light groups by the ends of their names, and reach the toon lights while enabled", function()
    local handler, renderers = model({"body", "head_FACE", "face_top", "eye_hair", "hair"})
    t.equal(groups(handler), {{"body", "face_top"}, {"head_FACE"}, {}, {"eye_hair", "hair"}},
            "by the end of the name, case ignored; the rest go to 0")
    local light = keep(SceneObject("light")):AddComponent(CartoonLight)
    t.frames(1)
    t.equal({slot(renderers.head_FACE), slot(renderers.eye_hair), slot(renderers.body)}, {1, 3, 0},
            "registered at the start")
    t.equal(handler.rendererList[1][0].rootTransform, handler.cachedTrans)

    -- A renderer that changes group leaves its old slot: disabling takes back what was registered.
    handler:RefreshLightRendererList({{""}, {"ace"}, {"face"}})
    t.equal(groups(handler)[2], {"head_FACE"}, "two groups' suffixes: the lower group")
    handler:RefreshLightRendererList({{""}, {"face"}})
    t.equal(groups(handler), {{"body", "face_top", "eye_hair", "hair"}, {"head_FACE"}})
    handler.enabled = false
    handler.enabled = true
    light.enabled = false
    light.enabled = true
    t.equal({slot(renderers.eye_hair), slot(renderers.hair), slot(renderers.head_FACE)}, {0, 0, 1})
    t.equal(CartoonLight.RegisterRenderer(3, {renderer = renderers.eye_hair, rootTransform = handler.cachedTrans}),
            true, "no longer in slot 3")
    CartoonLight.UnregisterRenderer(3, {renderer = renderers.eye_hair, rootTransform = handler.cachedTrans})

    local logged = t.log(function() handler.sharedTempMaterial = true end)
    t.contains(logged, "无法在角色Start函数发生后执行共享材质")
    t.equal({handler.sharedTempMaterial, handler.rendererList[0][0].sharedTempMaterial}, {true, false},
            "after the start the records stay")
    handler:RefreshLightRendererList(RoleHandler.defaultLightMatching)
    t.equal(handler.rendererList[0][0].sharedTempMaterial, true, "a later refresh takes the flag")
    handler.enabled = false
    clear()
end)

t.case("listed bones turn by the input, or toward a target, after the animation", function()
    local handler, _, root = model({}, function(handler, root)
        root:AddComponent(Engine.Animator)
        local first, second = SceneObject("spine"), SceneObject("neck")
        first.transform:SetParent(root.transform, false)
        second.transform:SetParent(first.transform, false)
        handler.rotateNodeList = {first.transform, second.transform}
        handler.rotateValueList = {{x = 0, y = 1, z = 0, w = 30}, {x = 0, y = 1, z = 0, w = 30}}
        handler.enableAutoRotateControl = true
    end)
    handler.curDirectionX = 1
    handler.curDirectionY = -0.2
    t.frames(1)
    local before = handler.realDirectionX
    t.frames(1)
    -- Mirrored by the vertical input, and smoothed toward -1 at 4 a second for each turned bone: 0.16 a frame.
    t.near(handler.realDirectionX - before, -0.16, 1e-4)
    handler:ResetDirection()
    t.equal({handler.curDirectionX, handler.curDirectionY}, {0, 0})

    local spine = handler.rotateNodeList[0]
    local target = keep(SceneObject("target"))
    target.transform.position = {x = 5, y = 0, z = 0}
    handler:InitRotateTargetSpace(root.transform, root.transform)
    handler:SetRotateTarget(target.transform, {"SPINE"})
    spine.localRotation = Quaternion.identity
    handler.rotateNodeList[1].localRotation = Quaternion.identity
    handler.curDirectionX = 1
    t.frames(1)
    local forward = spine.forward
    t.near({forward.x, forward.y, forward.z}, {1, 0, 0}, 1e-3, "the spine looks at the target, without the added turn")
    t.equal(handler.rotateNodeList[1].localRotation ~= Quaternion.identity, true, "the neck still turns by the input")
    handler.pauseRotateControl = true
    spine.localRotation = Quaternion.identity
    t.frames(1)
    t.equal(spine.localRotation, Quaternion.identity, "paused")
    clear()
end)

t.case("floor IK lifts a foot's goal by the ground under it, and refuses a far-off result", function()
    local chain, goal, origin
    local handler = model({}, function(handler, root)
        local legs = SceneObject("legs")
        legs.transform:SetParent(root.transform, false)
        legs.transform.localEulerAngles = {x = -90, y = 0, z = 0} -- its z points up
        local hip, knee, foot = SceneObject("hip"), SceneObject("knee"), SceneObject("FootFloor")
        hip.transform:SetParent(legs.transform, false)
        knee.transform:SetParent(hip.transform, false)
        foot.transform:SetParent(knee.transform, false)
        hip.transform.localPosition = {x = 0, y = 0, z = 1}
        knee.transform.localPosition = {x = 0, y = 0.1, z = -0.5}
        foot.transform.localPosition = {x = 0, y = -0.1, z = -0.4}
        goal, origin = SceneObject("goal"), SceneObject("FootFloor_Target")
        goal.transform:SetParent(legs.transform, false)
        origin.transform:SetParent(legs.transform, false)
        origin.transform.localPosition = {x = 0, y = 0, z = 0.1}
        chain = foot:AddComponent(Engine.IKChain)
        chain.goal, chain.origin = goal.transform, origin.transform
    end)
    local ground = 0.3
    handler:SetFloorIKEnable(true, function(x, z) return ground end)
    t.equal({handler.floorIKEnabled, handler.cachedIkFabrics.Count, handler.cachedIkFabrics[chain]}, {true, 1, 1})
    t.frames(2)
    t.near(goal.transform.position.y, 0.4, 1e-4, "0.3 above the root's height")
    ground = 5000
    t.frames(1)
    t.near(goal.transform.position.y, 0.1, 1e-4, "not applied beyond 1000")
    chain.origin = nil
    local logged = t.log(function() t.frames(1) end)
    t.contains(logged,
               "模型:hero 的ik节点:FootFloor 踩地时和地面接触的定位点 FootFloor_Target 不存在,请联系动画检查其骨骼节点")
    clear()
end)

t.case("the high-frame query asks the enabled handlers' animators", function()
    local base = keep(Engine.AnimatorController())
    base.name = "RoleCuteBase"
    base:AddState("常规动作", nil)
    base:AddState("奔跑", nil)
    base:AddParameter("Speed", Engine.AnimatorControllerParameterType.Float)
    local override = keep(Engine.AnimatorOverrideController())
    override.runtimeAnimatorController = base
    local animator
    local handler = model({}, function(handler, root)
        local body = SceneObject("body")
        body.transform:SetParent(root.transform, false)
        animator = body:AddComponent(Engine.Animator)
        animator.runtimeAnimatorController = override
    end)
    t.frames(1)
    t.equal({handler.animatorOverrideControllerName, RoleHandler.ContainsHighFrameElement()}, {"RoleCuteBase", false},
            "without checkDynamicFrame, never")
    handler.checkDynamicFrame = true
    t.equal(RoleHandler.ContainsHighFrameElement(), false, "a low-frame state, standing still")
    animator:SetFloat("Speed", 0.02)
    t.equal(RoleHandler.ContainsHighFrameElement(), true, "moving")
    animator:SetFloat("Speed", 0)
    animator:Play("奔跑")
    t.frames(1)
    t.equal(RoleHandler.ContainsHighFrameElement(), true, "a state outside the ten")

    -- A chain re-initialised while the animator is off waits for the next enable.
    local leg = SceneObject("LegFloor")
    leg.transform:SetParent(handler.transform, false)
    leg:AddComponent(Engine.IKChain)
    animator.enabled = false
    handler:ReinitIK()
    t.equal(handler.ikWaitDirty, true)
    animator.enabled = true
    handler.enabled = false
    handler.enabled = true
    t.equal(handler.ikWaitDirty, false)
    handler.enabled = false
    t.equal(RoleHandler.ContainsHighFrameElement(), false, "disabled handlers are not asked")
    clear()
end)

t.run()
