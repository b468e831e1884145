local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3
local Curve = Engine.AnimationCurve

--- Compares a vector with one that is given as a vector.
local function near(actual, expected, tolerance, what)
    t.near(actual, {x = expected.x, y = expected.y, z = expected.z}, tolerance, what)
end

--- A strip of two quads along y, bound to a root bone and an upper bone at y = 1: the top row follows the upper bone.
local function strip()
    local mesh = Engine.Mesh()
    mesh.vertices = {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(1, 1, 0), V(0, 2, 0), V(1, 2, 0)}
    mesh.triangles = {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5}
    local function bone(index) return {boneIndex0 = index, weight0 = 1} end
    mesh.boneWeights = {bone(0), bone(0), {boneIndex0 = 0, boneIndex1 = 1, weight0 = 1, weight1 = 1}, {boneIndex0 = 0,
        boneIndex1 = 1, weight0 = 0.5, weight1 = 0.5}, bone(1), bone(1)}
    mesh.bindposes = {Engine.Matrix4x4.identity, Engine.Matrix4x4.Translate(V(0, -1, 0))}
    local body = Engine.SceneObject("body")
    local root = Engine.SceneObject("root")
    root.transform:SetParent(body.transform, false)
    local upper = Engine.SceneObject("upper")
    upper.transform:SetParent(root.transform, false)
    upper.transform.localPosition = V(0, 1, 0)
    local renderer = body:AddComponent(Engine.SkinnedMeshRenderer)
    renderer.sharedMesh = mesh
    renderer.bones = {root.transform, upper.transform}
    renderer.rootBone = root.transform
    return body, renderer, upper.transform, mesh
end

local function baked(renderer)
    local mesh = Engine.Mesh()
    renderer:BakeMesh(mesh)
    return mesh.vertices
end

t.case("a skinned renderer bends its mesh with its bones and blend shapes", function()
    local body, renderer, upper, mesh = strip()
    near(baked(renderer)[4], V(0, 2, 0), 1e-5, "bound pose")
    upper.localRotation = Engine.Quaternion.Euler(0, 0, 90)
    local posed = baked(renderer)
    near(posed[4], V(-1, 1, 0), 1e-5, "the top row turns about the upper bone")
    near(posed[0], V(0, 0, 0), 1e-5, "the bottom row stays")
    near(posed[3], V(0.5, 1.5, 0), 1e-5, "half and half")
    t.near(renderer.bounds.max.y, 2, 1e-4, "bounds follow the pose")

    -- Moving the whole body moves nothing in its own space.
    body.transform.position = V(10, 0, 0)
    near(baked(renderer)[4], V(-1, 1, 0), 1e-5)

    t.equal(mesh:GetBlendShapeIndex("lift"), -1)
    local offsets = {}
    for i = 1, 6 do offsets[i] = V(0, 0, 1) end
    mesh:AddBlendShapeFrame("lift", 100, offsets, {}, {})
    t.equal({mesh.blendShapeCount, mesh:GetBlendShapeIndex("lift"), mesh:GetBlendShapeName(0)}, {1, 0, "lift"})
    upper.localRotation = Engine.Quaternion.identity
    renderer:SetBlendShapeWeight(0, 50)
    near(baked(renderer)[0], V(0, 0, 0.5), 1e-5, "half a shape")
    renderer:SetBlendShapeWeight(0, 250)
    t.equal(renderer:GetBlendShapeWeight(0), 100)
    t.raises("no blend shape 1", renderer.SetBlendShapeWeight, renderer, 1, 10)
    t.raises("rising weight", mesh.AddBlendShapeFrame, mesh, "lift", 50, offsets, {}, {})
    t.raises("offset for each", mesh.AddBlendShapeFrame, mesh, "other", 100, {V(0, 0, 0)}, {}, {})
    t.raises("cannot be negative", function() mesh.boneWeights = {{boneIndex0 = -1}, {}, {}, {}, {}, {}} end)
    -- A missing bone leaves its vertices as they were modelled.
    renderer:SetBlendShapeWeight(0, 0)
    Engine.Object.DestroyImmediate(upper.gameObject)
    near(baked(renderer)[4], V(0, 2, 0), 1e-5)
end)

t.case("an animator puts its bones back before each step, so late changes do not build up", function()
    local body, renderer, upper = strip()
    local controller = Engine.AnimatorController()
    controller:AddState("still", nil)
    local animator = body:AddComponent(Engine.Animator)
    animator.runtimeAnimatorController = controller
    for _ = 1, 3 do
        t.frames(1)
        upper:Rotate(V(0, 0, 30), Engine.Space.Self)
    end
    t.near(upper.localEulerAngles.z, 30, 1e-3, "one turn, not three")
    animator:Update(0)
    t.near(upper.localEulerAngles.z, 0, 1e-3, "a zero step shows the pose")
end)

t.case("floats and triggers by name or hash, behaviours per animator, overrides by clip name", function()
    local function clip(name, x)
        local c = Engine.AnimationClip()
        c.name = name
        c.wrapMode = Engine.WrapMode.Loop
        c:SetCurve("", Engine.Transform, "localPosition.x", Curve.Linear(0, x, 1, x))
        return c
    end
    local base = Engine.AnimatorController()
    base.name = "Base"
    base:AddState("idle", clip("idle", 1), 0, "calm")
    base:AddState("jump", clip("jump", 2))
    base:AddTransition("idle", "jump", "go")
    base:AddParameter("Speed", Engine.AnimatorControllerParameterType.Float, 0.5)
    base:AddStateBehaviour("idle", Engine.StateMachineBehaviour())
    t.raises("no state \"none\"", base.AddStateBehaviour, base, "none", Engine.StateMachineBehaviour())

    local override = Engine.AnimatorOverrideController()
    override.runtimeAnimatorController = base
    override:SetOverride("jump", clip("leap", 3))
    t.equal({override.overridesCount, override.layerCount, #override.animationClips}, {1, 1, 2})

    local one = Engine.SceneObject("one"):AddComponent(Engine.Animator)
    local two = Engine.SceneObject("two"):AddComponent(Engine.Animator)
    one.runtimeAnimatorController = base
    two.runtimeAnimatorController = override
    t.equal(one:GetCurrentAnimatorStateInfo(0):IsTag("calm"), true)
    local mine, theirs = one:GetCurrentStateBehaviours(0), two:GetCurrentStateBehaviours(0)
    mine, theirs = mine[0], theirs[0]
    t.equal(mine ~= nil and theirs ~= nil and mine ~= theirs, true, "each animator has its own copy")

    t.equal(one:GetFloat("Speed"), 0.5)
    one:SetFloat(Engine.Animator.StringToHash("Speed"), 2)
    t.equal({one:GetFloat("Speed"), one:GetFloat("Other")}, {2, 0})
    one:SetTrigger(Engine.Animator.StringToHash("go"))
    t.equal(one:GetTrigger(Engine.Animator.StringToHash("go")), true)
    two:SetTrigger("go")
    t.frames(1)
    t.equal({one.transform.localPosition.x, two.transform.localPosition.x}, {2, 3}, "the override plays its own clip")
    t.equal(one:GetCurrentAnimatorStateInfo(0):IsName("jump"), true)
    one:Rebind()
    t.equal(one:GetFloat("Speed"), 0.5, "rebinding forgets the parameters")

    local first, second = Engine.AnimatorOverrideController(), Engine.AnimatorOverrideController()
    second.runtimeAnimatorController = first
    for _, base in ipairs {first, second} do
        t.raises("cannot stand on itself", function() first.runtimeAnimatorController = base end)
    end
    t.equal(first.runtimeAnimatorController, nil, "a refused base keeps the old one")
    t.equal(first.layerCount, 0)
end)

t.case("a legacy clip player shows the pose at the time it is set to", function()
    local object = Engine.SceneObject("lamp")
    local clip = Engine.AnimationClip()
    clip.name = "swing"
    clip:SetCurve("", Engine.Transform, "localPosition.y", Curve.Linear(0, 0, 2, 4))
    local player = object:AddComponent(Engine.Animation)
    player.clip = clip
    player.enabled = false
    player.enabled = true
    player.time = 1.5
    player:Sample()
    t.near(object.transform.localPosition.y, 3)
    player.time = 9
    player:Sample()
    t.near(object.transform.localPosition.y, 4, 1e-4, "held at the end")
    Engine.Object.Destroy(object)
end)

--- A chain of `count` bones along y, one metre each, with the tip at the top.
local function chain(count)
    local top = Engine.SceneObject("bone1")
    local bone = top
    for i = 2, count + 1 do
        local next = Engine.SceneObject("bone" .. i)
        next.transform:SetParent(bone.transform, false)
        next.transform.localPosition = V(0, 1, 0)
        bone = next
    end
    -- A slight bend shows the solver which way to fold.
    top.transform:GetChild(0).localRotation = Engine.Quaternion.Euler(0, 0, 5)
    local ik = bone:AddComponent(Engine.IKChain)
    ik.chainLength = count
    ik.goal = Engine.SceneObject("goal").transform
    return top.transform, bone.transform, ik
end

t.case("IK chains reach their goal, keep their bone lengths and start afresh each frame", function()
    for _, case in ipairs {{2, V(1, 1, 0)}, {3, V(1.5, 1.5, 0)}, {2, V(0, 5, 0)}} do
        local count, goal = case[1], case[2]
        local top, tip, ik = chain(count)
        ik.goal.position = goal
        t.equal(ik:Reinitialise(), true)
        local rotation = tip.rotation
        ik:Solve()
        local reach = math.min(goal.magnitude, count)
        t.near((tip.position - top.position).magnitude, reach, 2e-3, "reach " .. count)
        if goal.magnitude < count then near(tip.position, goal, 2e-3, "tip at the goal " .. count) end
        t.near(Engine.Quaternion.Angle(tip.rotation, rotation), 0, 1e-2, "the tip keeps its rotation")
        local bones = ik.chainBones
        t.equal({#bones, bones[0], bones[count]}, {count + 1, top, tip})
        for i = 1, count do t.near(bones[i].localPosition.magnitude, 1, 1e-4, "bone length") end
        Engine.Object.Destroy(top.gameObject)
    end

    -- Solved in the frame, and undone before the next; an origin carries the goal back each frame.
    local top, tip, ik = chain(2)
    local origin = Engine.SceneObject("origin").transform
    origin.position = V(1, 1, 0)
    ik.origin = origin
    t.frames(1)
    near(tip.position, V(1, 1, 0), 2e-3)
    ik.goal.position = V(5, 5, 5)
    t.frames(1)
    near(tip.position, V(1, 1, 0), 2e-3, "the goal follows its origin")
    ik.enabled = false
    near(tip.position, V(0, 2, 0), 0.2, "disabling undoes the solve")

    local lone = Engine.SceneObject("lone"):AddComponent(Engine.IKChain)
    t.log(function() t.equal(lone:Reinitialise(), false) end)
end)

t.case("a long chain asked for endless passes and a tolerance it cannot meet still ends its solve", function()
    local top, tip, ik = chain(300)
    ik.iterations = 2147483647
    ik.tolerance = -1
    ik.goal.position = V(20, 20, 0)
    ik:Solve()
    t.near((tip.position - ik.goal.position).magnitude, 0, 0.5, "bent to it")
    Engine.Object.Destroy(top.gameObject)
end)

t.case("a two-bone chain whose lower bone has nearly or exactly no length keeps its lengths", function()
    for _, short in ipairs {0, 1e-5} do
        local top, tip, ik = chain(2)
        tip.localPosition = V(0, short, 0)
        ik.goal.position = V(0.5, 0.5, 0)
        t.equal(ik:Reinitialise(), true)
        ik:Solve()
        t.near((tip.position - top.position).magnitude, 1, 1e-3, "length " .. short)
        Engine.Object.Destroy(top.gameObject)
    end
end)

t.case("a clip's curve on blendShape.<name> drives that blend shape's weight", function()
    local body, renderer, _, mesh = strip()
    local offsets = {}
    for i = 1, 6 do offsets[i] = V(0, 0, 1) end
    mesh:AddBlendShapeFrame("lift", 100, offsets, {}, {})
    local clip = Engine.AnimationClip()
    clip:SetCurve("", Engine.SkinnedMeshRenderer, "blendShape.lift", Curve.Linear(0, 0, 0.2, 100))
    -- A curve of a shape that the mesh does not have changes nothing.
    clip:SetCurve("", Engine.SkinnedMeshRenderer, "blendShape.other", Curve.Linear(0, 100, 0.2, 100))
    t.near(clip.length, 0.2)
    clip:SampleAnimation(body, 0.05)
    t.near(renderer:GetBlendShapeWeight(0), 25, 1e-3)
    near(baked(renderer)[0], V(0, 0, 0.25), 1e-5)

    local player = body:AddComponent(Engine.Animation)
    player.clip = clip
    t.equal(player:Play(), true)
    t.frames(5)
    t.near(renderer:GetBlendShapeWeight(0), 50, 1e-2)
    t.frames(6)
    t.near(renderer:GetBlendShapeWeight(0), 100, 1e-3)
    near(baked(renderer)[5], V(1, 2, 1), 1e-5)
    t.raises("cannot be animated", clip.SetCurve, clip, "", Engine.SkinnedMeshRenderer, "blendShape.",
        Curve.Linear(0, 0, 1, 1))
    t.raises("cannot be animated", clip.SetCurve, clip, "", Engine.MeshRenderer, "blendShape.lift",
        Curve.Linear(0, 0, 1, 1))
end)

t.run()
