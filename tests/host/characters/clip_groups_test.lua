local t = require "testing"
local E = CS.Engine
local V = E.Vector3
local Group, Manager = CS.CameraClipGroupCenter, CS.CameraClipGroupCenterMgr

local function material()
    return E.Material(E.Shader.Find("Morvane/Unlit"))
end

local function centre(mat)
    local v = mat:GetVector(Group.CustomCenterWSID)
    return {v.x, v.y, v.z, v.w}
end

local function cube(x)
    local o = E.Primitives.Create(E.PrimitiveType.Cube)
    o.transform.position = V(x, 0, 0)
    return o
end

t.case("a group publishes its renderers' mean centre, and only a move of at least 5 mm rewrites it", function()
    local root = E.SceneObject("root")
    root.transform.position = V(0, 1, 0)
    local a, b = cube(2), cube(4)
    local mat = material()
    local group = Group.Bind(root, {mat}, {a:GetComponent(E.MeshRenderer), b:GetComponent(E.MeshRenderer)}, -1)
    t.frames(1)
    t.near(centre(mat), {3, 0, 0, 1}, 1e-5)
    a.transform.position = V(2.008, 0, 0) -- the mean moves 4 mm
    t.frames(1)
    t.near(centre(mat), {3, 0, 0, 1}, 1e-5, "a 4 mm move")
    a.transform.position = V(2.012, 0, 0) -- 6 mm from the last write
    t.frames(1)
    t.near(centre(mat), {3.006, 0, 0, 1}, 1e-5, "a 6 mm move")
    group.offsetLocalPosition = V(0, 0, 1)
    t.frames(1)
    t.near(centre(mat), {3.006, 0, 1, 1}, 1e-5, "the offset in the root's space")
    for _, o in ipairs({root, a, b}) do E.Object.DestroyImmediate(o) end
end)

t.case("materials handed to a group that stands still get its centre", function()
    local root = E.SceneObject("root")
    local a = cube(5)
    local first, later = material(), material()
    local group = Group.Bind(root, {first}, {a:GetComponent(E.MeshRenderer)}, -1)
    t.frames(2)
    group:SetMaterials({later})
    t.frames(1)
    t.near(centre(later), {5, 0, 0, 1}, 1e-5)
    E.Object.DestroyImmediate(root)
    E.Object.DestroyImmediate(a)
end)

t.case("a step of 30 measures the renderers on every 30th frame; 0 only when forced", function()
    local root = E.SceneObject("root")
    local a = cube(1)
    local mat = material()
    local group = Group.Bind(root, {mat}, {a:GetComponent(E.MeshRenderer)}, 30)
    t.frames(1)
    t.near(centre(mat), {1, 0, 0, 1}, 1e-5, "the first frame forces a measure")
    a.transform.position = V(2, 0, 0)
    local frames = 0
    while centre(mat)[1] < 1.5 and frames < 40 do
        t.frames(1)
        frames = frames + 1
    end
    t.equal(frames <= 30, true, "measured within 30 frames")
    a.transform.position = V(3, 0, 0)
    t.frames(30)
    t.near(centre(mat), {3, 0, 0, 1}, 1e-5, "measured again 30 frames on")
    group:SetRenderRefreshStep(0)
    a.transform.position = V(4, 0, 0)
    t.frames(61)
    t.near(centre(mat), {3, 0, 0, 1}, 1e-5, "a step of 0 waits for a forced update")
    group:UpdateCenter(true)
    t.near(centre(mat), {4, 0, 0, 1}, 1e-5)
    E.Object.DestroyImmediate(root)
    E.Object.DestroyImmediate(a)
end)

t.case("a group with a centre transform publishes its position and never measures its renderers", function()
    local root, target = E.SceneObject("root"), E.SceneObject("target")
    target.transform.position = V(7, 8, 9)
    local mat = material()
    local group = Group.Bind(root, {mat}, target.transform)
    t.frames(1)
    t.near(centre(mat), {7, 8, 9, 1}, 1e-5)
    t.equal(group.customCenterTarget, target.transform)
    t.equal(group.cachedTransform, root.transform)
    -- Binding again resets the group: a second Bind over renderers drops the centre transform.
    local a = cube(-3)
    t.equal(Group.Bind(root, {mat}, {a:GetComponent(E.MeshRenderer)}, -1), group)
    t.equal(group.customCenterTarget, nil)
    t.frames(1)
    t.near(centre(mat), {-3, 0, 0, 1}, 1e-5)
    for _, o in ipairs({root, target, a}) do E.Object.DestroyImmediate(o) end
end)

t.case("the manager keeps a set of the enabled groups, made on demand", function()
    Manager.ResetIns()
    t.frames(1)
    t.equal(Manager.ins, nil)
    local root = E.SceneObject("root")
    root:SetActive(false)
    local group = root:AddComponent(Group)
    t.equal(Manager.RemoveGroup(group), false, "no manager")
    t.equal({Manager.AppendGroup(group), Manager.AppendGroup(group)}, {true, false})
    t.equal(Manager.ins.gameObject.name, "CameraClipGroupCenterMgr")
    t.equal(Manager.EnsureIns(), Manager.ins)
    t.equal({Manager.RemoveGroup(group), Manager.RemoveGroup(group)}, {true, false})
    root:SetActive(true)
    t.equal(Manager.AppendGroup(group), false, "enabling joined it")
    root:SetActive(false)
    t.equal(Manager.AppendGroup(group), true, "disabling left it")
    Manager.ResetIns()
    t.equal(Manager.ins, nil)
    E.Object.DestroyImmediate(root)
end)

t.case("the clip trigger reports colliders of its layers only", function()
    local calls = {}
    local zone = E.SceneObject("zone")
    zone:AddComponent(E.BoxCollider).isTrigger = true
    local script = {
        OnTriggerEnter = function(self, other) calls[#calls + 1] = "enter " .. other.gameObject.name end,
        OnTriggerExit = function(self, other) calls[#calls + 1] = "exit " .. other.gameObject.name end,
    }
    local trigger = CS.ColliderClipTrigger.AddBhvr(zone, script)
    t.equal(trigger.cullingMask, 1 << 29)
    local movers = {}
    for _, layer in ipairs({29, 0}) do
        local mover = E.SceneObject("layer " .. layer)
        mover.layer = layer
        mover:AddComponent(E.SphereCollider)
        mover.transform.position = V(10, 0, 0)
        movers[#movers + 1] = mover
    end
    t.frames(2)
    for _, mover in ipairs(movers) do mover.transform.position = V(0, 0, 0) end
    t.frames(3)
    for _, mover in ipairs(movers) do mover.transform.position = V(10, 0, 0) end
    t.frames(3)
    t.equal(calls, {"enter layer 29", "exit layer 29"})
    E.Object.DestroyImmediate(zone)
    for _, mover in ipairs(movers) do E.Object.DestroyImmediate(mover) end
end)

t.run()
